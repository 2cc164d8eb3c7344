// The query editor: the window in which a view's query is edited, over a diagram of the tables it reads and the query
// builder docked below. It works on copies of the view's query and table list; the view gets them back only at the
// builder's OK. While it is open, the windows of the model are disabled.
#pragma once

#include <memory>

#include "engine/pdm/objects.h"
#include "engine/query/query.h"
#include "windows/pdm/editor.h"

namespace qv {

class QryBuilder;

class QryEditorState : public PdmEditorState {
public:
    static constexpr char kClassName[] = "VxtQryEdt";

    QryEditorState();
    ~QryEditorState() override;

    // The opener's part, once the window is made.
    void Start(PdmEditorState& owner, PdmView& view);

    MdlModel& OwnerRoot() const { return MdlGetRoot(Document().model); }
    PdmView* View() const { return view_.Get(); }
    QryBuilder* Builder() const { return builder_.get(); }

    // The table list follows the query's FROM items; true when it changed.
    bool SyncTables();
    void ShowTablesInDiagram();
    // OK gives the view the query and the table list. Either way the editor closes.
    void EndEdit(bool apply);
    bool HasChanges() const;

    QryStream query;
    ObjList<> tables;  // The tables and references that the query reads; the diagram shows these.

    bool OnCreate(const WndCreation& creation) override;
    void OnDestroy() override;
    bool OnClose() override;
    bool OnSize(const RECT& client) override;
    bool OnCommand(const WndCommand& command) override;
    std::optional<CommandState> StateOf(int commandId) const override;
    std::optional<LRESULT> OnOtherMessage(const WndMsg& msg) override;
    void OnModelToolPress(GedTool tool, SymSymbol* symbol) override;
    void OnSymbolDoubleClick(SymSymbol* symbol) override;

protected:
    GedWindowSetup Setup() const override;
    bool CustomizePopup(HMENU popup, SymSymbol* symbol) override;

private:
    void EnableModelWindows(bool enabled) const;
    void ClearDiagram();

    Handle<PdmView> view_;
    HWND ownerWindow_ = nullptr;
    std::unique_ptr<QryBuilder> builder_;
    bool ended_ = false;
};

// Once, at start-up: makes the editor what the view's Query command and buttons open.
[[nodiscard]] bool QryRegisterEditorClass();

}  // namespace qv
