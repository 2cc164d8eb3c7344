/*
 * Lets the user choose what an ODBC run reads: the kinds of objects, the filters and the tables
 * themselves. The filters start from the connection's database and user, and each change rebuilds
 * the list from the run's entries with every row selected. A row remembers the index of its entry,
 * which leads from the selection back to the entries on OK. Until then options and filters are the
 * dialog's own copies, so Cancel leaves the run's choices alone.
 */
#include "windows/reverse/odbc_dialogs.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/reverse/catalog/odbc_texts.h"
#include "windows/reverse/odbc_ids.h"
#include "windows/shell/dialog.h"
#include "windows/shell/list_binding.h"

namespace qv {
namespace {

constexpr std::string_view kNoFilter = "<null>";

// Must follow the order of ListColumns, since these are the column indexes for the texts and the
// sort.
enum { kNumberColumn, kOwnerColumn, kNameColumn, kTypeColumn };

std::vector<TblColumnDef> ListColumns() {
    return {{.name = "No.", .type = TblColumnType::RowNumber, .width = 18},
            {.name = "Owner", .length = 32, .width = 40},
            {.name = "Name", .length = 128, .width = 140},
            {.name = "Type", .length = 16, .width = 64}};
}

struct OptionBox {
    RevOption option;
    int id;
};

constexpr OptionBox kOptionBoxes[] = {
    {RevOption::Indexes, IDC_REV_OPT_INDEXES},
    {RevOption::PrimaryKeys, IDC_REV_OPT_PRIMARY_KEYS},
    {RevOption::ForeignKeys, IDC_REV_OPT_FOREIGN_KEYS},
    {RevOption::Options, IDC_REV_OPT_OPTIONS},
    {RevOption::Checks, IDC_REV_OPT_CHECKS},
    {RevOption::Triggers, IDC_REV_OPT_TRIGGERS},
    {RevOption::Procedures, IDC_REV_OPT_PROCEDURES},
    {RevOption::Views, IDC_REV_OPT_VIEWS},
};

using Choices = std::vector<std::pair<std::string, std::string>>;

// "<null>" for no filter, then each qualifier or owner once, in the order of the list.
Choices FilterChoices(const RevOdbcRun& run, std::string RevTableEntry::* field) {
    Choices choices{{std::string(kNoFilter), ""}};
    for (const RevTableEntry& entry : run.entries) {
        const std::string& value = entry.*field;
        // Owners dbo, sa, dbo give the choices "<null>", dbo, sa.
        if (value.empty() || std::ranges::any_of(choices, [&](const auto& choice) { return choice.second == value; }))
            continue;
        choices.emplace_back(value, value);
    }
    return choices;
}

// The choice that `matches`, else the first after "<null>", else "<null>".
std::string FirstChoice(const Choices& choices, const std::function<bool(const std::string&)>& matches) {
    // With the choices "<null>", dbo and sa, the user SA gets sa through the caseless match, and
    // an unknown user gets dbo. A list of one holds just "<null>", so there is nothing else to
    // fall back on.
    const auto found = std::ranges::find_if(choices, [&](const auto& choice) { return matches(choice.second); });
    if (found != choices.end()) return found->second;
    return choices.size() > 1 ? choices[1].second : std::string();
}

class OptionsDialog : public Dialog {
public:
    explicit OptionsDialog(RevOdbcRun& run)
        : Dialog(IDD_REV_ODBC_OPTIONS, IDH_REV_ODBC_OPTIONS),
          run_(run),
          options_(RevOfferedOptions(run)),
          list_(ListColumns()) {
        BindFilters();
        for (const auto& [option, id] : kOptionBoxes) {
            // Asked once and captured by value, so the answer stays the same while the dialog is
            // open.
            const bool available = RevCanRead(run_, option);
            Bind(id, RevOptionFlag(options_, option));
            EnableWhen({id}, [available] { return available; });
        }
        OnClick(IDC_REV_OPT_SELECT_ALL, [this] { SelectAll(true); });
        OnClick(IDC_REV_OPT_UNSELECT_ALL, [this] { SelectAll(false); });
        OnNotify(IDC_REV_OPT_LIST, LBN_SELCHANGE, [] {});
        BindText(IDC_REV_OPT_COUNT, [this] {
            return StrReplaceAll(text::kRevOdbcTableCount.wording, "%d", StrFromLong(SelectedCount()));
        });
        // Procedures or views count as something to read, so either tick is enough with no table
        // selected.
        EnableWhen({IDOK}, [this] { return SelectedCount() > 0 || options_.procedures || options_.views; });
    }

private:
    void BindFilters() {
        const Choices qualifiers = FilterChoices(run_, &RevTableEntry::qualifier);
        const std::string& database = run_.connection.server.databaseName;
        filter_.qualifier = FirstChoice(qualifiers, [&](const std::string& value) { return value == database; });
        const Choices owners = FilterChoices(run_, &RevTableEntry::owner);
        // The user name reported by the server wins over the one given at login. Owners are
        // compared without regard to case, databases exactly.
        const std::string user = run_.connection.server.reportedUser.empty() ? run_.connection.login.user
                                                                             : run_.connection.server.reportedUser;
        filter_.owner = FirstChoice(owners, [&](const std::string& value) { return StrEqualNoCase(value, user); });
        BindChoice(IDC_REV_OPT_QUALIFIER, filter_.qualifier, qualifiers);
        BindChoice(IDC_REV_OPT_OWNER, filter_.owner, owners);
        Bind(IDC_REV_OPT_TABLE, filter_.tables);
        Bind(IDC_REV_OPT_SYSTEM_TABLE, filter_.systemTables);
        Bind(IDC_REV_OPT_VIEW, filter_.views);
        Bind(IDC_REV_OPT_SYNONYM, filter_.synonyms);
        for (const int id : {IDC_REV_OPT_QUALIFIER, IDC_REV_OPT_OWNER, IDC_REV_OPT_TABLE, IDC_REV_OPT_SYSTEM_TABLE,
                             IDC_REV_OPT_VIEW, IDC_REV_OPT_SYNONYM}) {
            // Refilling selects every row again, so a selection made by hand is lost at each
            // filter change.
            OnChange(id, [this] { FillTableList(); });
        }
    }

    void OnInit() override {
        LbxBindTable(list_, Window(), IDC_REV_OPT_LIST);
        FillTableList();
    }

    // Numbered in the order of the data source, then sorted by name, which numbers the rows anew.
    void FillTableList() {
        TblFreeAllRecords(list_.table);
        for (std::size_t index = 0; index < run_.entries.size(); ++index) {
            const RevTableEntry& entry = run_.entries[index];
            if (!RevTableEntryMatches(entry, filter_)) continue;
            TblRecord& row = TblAppendRecord(list_.table);
            // Sorting moves the rows, so the tag keeps the entry's own index: entry 1 sorted into
            // row 0 still has the tag 1.
            row.tag = static_cast<int64_t>(index);
            TblSetText(row, kOwnerColumn, entry.owner);
            TblSetText(row, kNameColumn, entry.name);
            TblSetText(row, kTypeColumn, entry.type);
        }
        TblRenumber(list_.table);
        list_.table.sortColumn = kNameColumn;
        TblSort(list_.table);
        LbxRefreshRows(list_);
        SelectAll(true);
    }

    void SelectAll(bool selected) {
        // The index -1 addresses every row. LB_SETSEL sends no LBN_SELCHANGE, so the count and the
        // OK button need the Refresh.
        Item(IDC_REV_OPT_LIST).Send(LB_SETSEL, selected ? TRUE : FALSE, -1);
        Refresh();
    }

    // The guard gives zero as long as there is no window to ask.
    int SelectedCount() const { return Window() ? LbxGetSelCount(Window(), IDC_REV_OPT_LIST) : 0; }

    bool OnOk() override {
        std::vector<RevTableEntry*> chosen;
        // List box rows and records must agree in order, which is why the box is refreshed after
        // each sort. The pointers aim into run_.entries, which must not grow or shrink while they
        // are in use. With only procedures or views wanted, none may be chosen.
        for (const int row : LbxGetSelItems(Window(), IDC_REV_OPT_LIST)) {
            chosen.push_back(&run_.entries[static_cast<std::size_t>(list_.table.records[row]->tag)]);
        }
        options_.qualifier = filter_.qualifier;
        options_.owner = filter_.owner;
        run_.options = options_;
        run_.Select(std::move(chosen));
        return true;
    }

    RevOdbcRun& run_;
    RevOdbcOptions options_;
    RevTableFilter filter_;
    LbxBinding list_;
};

}  // namespace

bool RevRunOptionsDialog(HWND owner, RevOdbcRun& run) {
    return OptionsDialog(run).Run(owner);
}

}  // namespace qv
