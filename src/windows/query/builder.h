// The query builder: the dialog docked at the foot of the query editor, with one page for each clause. Its rows are
// the editor's query, which the pages are filled from and collected back into.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/pdm/query_pages.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"
#include "windows/shell/tab_control.h"

namespace qv {

class QryEditorState;

class QryBuilder : public Dialog {
public:
    explicit QryBuilder(QryEditorState& editor);
    ~QryBuilder() override;

    // Every page from the editor's query and table list; the second leaves the Tables page as it is.
    void RefreshPages();
    void RefreshClausePages();
    // Into the editor's query. The current page's pending edits are committed first.
    void CollectPages();
    // The table list then follows the FROM items. True when it changed.
    bool CollectAndSync(bool refresh, bool redraw);
    // After a dialog may have changed the model's tables.
    void ReloadTableChoices();

    int CurrentPage() const { return tabs_.Page(); }
    // As a click on its tab.
    void SelectPage(int page) { tabs_.Select(page); }
    bool IsKeptWhole() const;
    // What the template's size is at this DPI, in pixels.
    SIZE TemplateSize() const;

protected:
    void OnInit() override;
    bool OnOk() override;
    bool OnCancel() override;
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Page;

    Page& PageOf(QryPage kind) const { return *pages_[static_cast<std::size_t>(kind)]; }
    Page* CurrentPageRows() const;
    void RefreshPage(Page& page);
    void FillChoices(Page& page);
    void ShowRow(Page& page, int row);
    void ShowPage(int pageId);
    void UpdateButtons(const Page& page, bool force);
    void ShowKeptWhole();

    void ToggleChoice(Page& page);
    void SelectChoiceOf(Page& page, std::string_view text, bool selected);
    void RowSelected(Page& page);
    bool Commit(Page& page);
    bool FieldsDiffer(const Page& page, const TblRecord& row) const;
    void Add(Page& page);
    bool Modify(Page& page, int row);
    void Remove(Page& page);
    void Move(Page& page, bool down);
    void AfterTablesChanged();

    void ToggleConnector(Page& page, bool andBox);
    void AppendToField(int id, std::string_view text);
    void Zoom();
    void Layout(int width, int height);
    int Units(int x) const;

    QryEditorState& editor_;
    DlgKeyHook keys_;  // F1 presses Help.
    TabPages tabs_;
    std::array<std::unique_ptr<Page>, kQryPageCount> pages_;
    std::vector<std::string> tableChoices_;
    bool tableChoicesStale_ = true;
    int zoomTarget_ = 0;
    std::vector<std::pair<int, RECT>> template_;  // Where the controls stand in the template, in pixels.
};

}  // namespace qv
