/*
 * Lets the user type or load SQL, runs it as a script on an open connection and shows the rows
 * that come back. QueryDialog hands its text to the script runner together with a ScxDialogs,
 * through which the runner calls back to show a result set or to ask what to do after a failure.
 * The results grid asks for its rows by message, and ResultsDialog answers by packing each one
 * from the result set. The dialogs hold connection, results and question by reference, so these
 * must outlive them.
 */
#include "windows/dbaccess/query_dialogs.h"

#include "engine/core/files.h"
#include "engine/core/messages.h"
#include "engine/core/system_texts.h"
#include "engine/dbaccess/texts.h"
#include "windows/dbaccess/database_ids.h"
#include "windows/diagram/text_dialogs.h"
#include "windows/shell/choosers.h"
#include "windows/shell/grid_contract.h"
#include "windows/shell/list_controls.h"

namespace qv {
namespace {

constexpr std::string_view kScriptFilter = "*.sql|*.sql|";

class AbortIgnoreDialog : public Dialog {
public:
    explicit AbortIgnoreDialog(const Text& question) : Dialog(IDD_ABORT_IGNORE) {
        SetCaption(text::kCaptionConfirmation);
        // The lambda keeps a reference to the question; AskAbortIgnore runs the dialog within one
        // expression, while the question still exists.
        BindText(IDC_ABORT_QUESTION, [&question] { return ResLoadExpandedString(question); });
        for (const int id : {IDC_ABORT_ABORT, IDC_ABORT_IGNORE, IDC_ABORT_IGNORE_ALL})
            OnClick(id, [this, id] { End(id); });
    }

private:
    void OnInit() override { Static_SetIcon(Item(IDC_ABORT_ICON).Window(), LoadIcon(nullptr, IDI_QUESTION)); }
};

// It has no text, but resizes as the text dialogs do.
class ResultsDialog : public TseTextDialog {
public:
    explicit ResultsDialog(const OdbResultSet& results)
        : TseTextDialog(IDD_QUERY_RESULTS, {}, TseWrap::None), results_(results) {
        using enum Edge;
        Anchor({IDC_RESULTS_GRID}, {Left, Top, Right, Bottom});
        Anchor({IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW, IDC_LAST_ROW, IDC_RESULTS_COUNT}, {Left, Bottom});
        Anchor({IDOK}, {Right, Bottom});
        // The wording's %ld is replaced as text, so a set of three rows puts 3 in its place.
        BindText(IDC_RESULTS_COUNT,
                 [this] { return StrReplaceAll(text::kOdbRecordCount.wording, "%ld", StrFromLong(RowCount())); });
        for (const int id : {IDC_FIRST_ROW, IDC_PREVIOUS_ROW, IDC_NEXT_ROW, IDC_LAST_ROW}) {
            OnClick(id, [this, id] {
                LbxMoveSelection(Window(), IDC_RESULTS_GRID, id);
                UpdateButtons();
            });
        }
        // The user can also move within the grid itself, and the move buttons have to follow.
        OnNotify(IDC_RESULTS_GRID, static_cast<int>(GridNotice::RowEntered), [this] { UpdateButtons(); });
    }

private:
    int32_t RowCount() const { return static_cast<int32_t>(results_.rows.size()); }
    void UpdateButtons() const { LbxUpdateMoveButtons(Window(), IDC_RESULTS_GRID); }

    // The width follows the data or the title, whichever needs more, plus a margin and up to a
    // ceiling. With displayWidth 10 and the title Id, the data needs 40 and the title 10, so the
    // result is 52. With displayWidth 50 the sum is 212, cut to 100. A title counts 5 units for
    // each character, data 4.
    static int32_t WidthOf(const OdbResultColumn& column) {
        constexpr std::size_t kUnitsPerCharacter = 4, kMargin = 12, kWidest = 100;
        const std::size_t title = column.name.size() * (kUnitsPerCharacter + 1);
        return static_cast<int32_t>(
            std::min(std::max(column.displayWidth * kUnitsPerCharacter, title) + kMargin, kWidest));
    }

    void OnInit() override {
        TseTextDialog::OnInit();
        const GridControl grid(Item(IDC_RESULTS_GRID).Window());
        const LbxGridSettings settings;
        grid.SendData(GridMessage::Configure, &settings);
        for (const OdbResultColumn& column : results_.columns) {
            // maxLength includes the closing zero. It has to equal the size by which PackRow
            // advances, or the cells after the first would be read from the wrong place.
            grid.AppendColumn({.kind = column.numeric ? GridCellKind::ReadOnlyNumber : GridCellKind::ReadOnlyText,
                               .maxLength = static_cast<int32_t>(column.displayWidth + 1),
                               .width = WidthOf(column),
                               .title = column.name.c_str()});
        }
        grid.Send(GridMessage::SetRowCount, 0, RowCount());
        grid.GoTo(0, 0);
        // After GoTo, so that the buttons reflect the position on the first row.
        UpdateButtons();
        Item(IDC_RESULTS_GRID).Focus();
    }

    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        const auto kind = static_cast<GridRequest>(message);
        // Only messages from Row to Percent carry an LbxGridRowRequest in lParam, so this test
        // must come before the cast below.
        if (kind < GridRequest::Row || kind > GridRequest::Percent)
            return TseTextDialog::OnMessage(message, wParam, lParam);
        auto& request = *reinterpret_cast<LbxGridRowRequest*>(lParam);
        request.row = GridRequestedRow(kind, request.row, RowCount());
        // GridRequestedRow may give a number outside the results. In an empty set RowCount is 0,
        // no number passes, and the grid is told NoSuchRow while its buffer stays untouched.
        const bool exists = request.row >= 0 && request.row < RowCount();
        if (exists) PackRow(results_.rows[request.row], request.buffer);
        request.status = exists ? GridRowStatus::Delivered : GridRowStatus::NoSuchRow;
        return TRUE;
    }

    // Cells lie one after another in fields of fixed size, each a byte longer than its column's
    // displayWidth. Widths of 10 and 4 give fields of 11 and 5 bytes, so the second cell starts at
    // offset 11 and a third at 16. A row must not hold more cells than there are columns, as the
    // index serves both.
    void PackRow(const std::vector<std::string>& cells, char* buffer) const {
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const std::size_t size = results_.columns[index].displayWidth + 1;
            GridPackText({buffer, size}, cells[index]);
            buffer += size;
        }
    }

    const OdbResultSet& results_;
};

class QueryDialog : public TseTextDialog {
public:
    explicit QueryDialog(OdbConnection& connection)
        : TseTextDialog(IDD_EXECUTE_QUERY, {}, TseWrap::None), connection_(connection) {
        // The placeholder pair is replaced as a whole, because OdbDataSourceText yields the source
        // as a single text.
        SetCaption(
            StrReplaceAll(text::kScxQueriesCaption.wording, "%s (%s)", OdbDataSourceText(connection.login.source)));
        const auto hasText = [this] { return GetWindowTextLengthA(Item(IDC_TEXT_EDIT).Window()) > 0; };
        EnableWhen({IDC_TEXT_SAVE, IDC_TEXT_CUT, IDC_TEXT_COPY, IDC_TEXT_OK}, hasText);
        EnableWhen({IDC_TEXT_PRINT}, [hasText] { return hasText() && TseHasTextPrinter(); });
        OnNotify(IDC_TEXT_EDIT, EN_CHANGE, [] {});  // For the rule above.
        OnClick(IDC_QUERY_MESSAGES, [] { MwnShow(); });
    }

private:
    std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is a control's id only in WM_COMMAND; 0 sends other messages on
        // to the base class.
        const int id = message == WM_COMMAND ? LOWORD(wParam) : 0;
        if (id != IDC_TEXT_OPEN && id != IDC_TEXT_SAVE) return TseTextDialog::OnMessage(message, wParam, lParam);
        const std::optional<std::string> path = FilChooseFile(Window(), text::kScxChooseScript, kScriptFilter);
        // A cancelled chooser leaves path empty and neither branch runs. When the second branch is
        // reached with a path, the button was Save.
        if (path && id == IDC_TEXT_OPEN) {
            if (const std::optional<std::string> script = FilLoadTextFile(*path)) SetText(*script);
        } else if (path && FilConfirmOverwrite(*path)) {
            std::ignore = FilSaveTextFile(*path, GetText());  // It reports its failure.
        }
        Refresh();
        return TRUE;
    }

    // Execute. The dialog stays for the next query.
    bool OnOk() override {
        const std::string script = GetText();
        // The comment marker is derived from the script itself and has to be known first, since
        // the search for the terminator uses it.
        const std::string marker = ScxFindCommentMarker(script);
        ScxDialogs dialogs(Window());
        // Cleared before each run, so that the messages shown belong to this script alone.
        MwnClear();
        std::ignore = ScxExecuteScript(connection_, script, {marker, ScxFindTerminator(script, marker)}, dialogs);
        return false;
    }

    OdbConnection& connection_;
};

}  // namespace

ScxChoice ScxDialogs::AskAbortIgnore(const Text& question) {
    switch (AbortIgnoreDialog(question).RunForButton(owner_)) {
        case IDC_ABORT_IGNORE: return ScxChoice::Ignore;
        case IDC_ABORT_IGNORE_ALL: return ScxChoice::IgnoreAll;
        // Besides the Abort button, any other way of ending the dialog counts as Abort, so a
        // script does not go on without an explicit choice.
        default: return ScxChoice::Abort;
    }
}

void ScxDialogs::ShowQueryResults(const OdbResultSet& results) {
    ResultsDialog(results).Run(owner_);
}

void ScxRunQueryDialog(HWND owner, OdbConnection& connection) {
    QueryDialog(connection).Run(owner);
}

}  // namespace qv
