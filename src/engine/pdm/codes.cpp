#include "engine/pdm/codes.h"

#include "engine/core/messages.h"
#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kNewValueIndent = "        ";
constexpr std::size_t kOriginPrefixLength = 3;

std::size_t UsableLimit(int32_t limit) {
    return limit > 0 ? std::min<std::size_t>(limit, kMaxNameLength) : kMaxNameLength;
}

ObjSortKey KeyKind(bool useCode) {
    return useCode ? ObjSortKey::Code : ObjSortKey::Name;
}

const NameText& KeyOf(const ObjHeader& object, ObjSortKey kind) {
    return kind == ObjSortKey::Code ? object.Code() : object.Name();
}

void SetKey(ObjHeader& object, ObjSortKey kind, std::string_view key) {
    (kind == ObjSortKey::Code ? ObjSetCode : ObjSetName)(object, key);
    MdlSetModified(object.Model());
}

bool IsKeyTaken(const ObjHeader& object, ObjSortKey kind, std::string_view key) {
    const ClassId id = object.Class().id;
    return kind == ObjSortKey::Code ? MdlFindObjectByCode(object.Model(), id, key, &object)
                                    : MdlFindObjectByName(object.Model(), id, key, &object);
}

// The message has a "%s" for each old value.
void ReportRenaming(const Text& message, std::initializer_list<std::string_view> oldValues, std::string_view newValue) {
    constexpr std::string_view kPlaceholder = "%s";
    std::string line(message.wording);
    std::size_t position = 0;
    for (const std::string_view value : oldValues) {
        position = line.find(kPlaceholder, position);
        line.replace(position, kPlaceholder.size(), value);
        position += value.size();
    }
    MwnAppendText(line);
    MwnAppendText(StrCat(kNewValueIndent, newValue));
}

// Finds free keys within one name space. It remembers how far each stem has been counted, so that thousands of keys
// that are cut to the same text do not each start again from 2.
class KeyFitter {
public:
    explicit KeyFitter(int32_t limit) : limit_(UsableLimit(limit)) {}

    std::size_t Limit() const { return limit_; }

    template <typename IsTaken>
    std::string Fit(std::string_view key, IsTaken isTaken) {
        std::string candidate(key.substr(0, limit_));
        if (!isTaken(candidate)) return candidate;
        std::size_t digits = 1;
        for (int64_t first = 2, end = 10;; first = end, end *= 10, ++digits) {
            const std::string stem(key.substr(0, (digits <= limit_ ? limit_ : kMaxNameLength) - digits));
            for (int64_t& n = next_.try_emplace({stem, digits}, first).first->second; n < end; ++n) {
                candidate = stem + std::to_string(n);
                if (!isTaken(candidate)) return candidate;
            }
        }
    }

private:
    std::size_t limit_;
    std::map<std::pair<std::string, std::size_t>, int64_t> next_;
};

// Tables and references follow the same rule.
template <typename T, typename Reports>
void MakeKeysUnique(MdlModel& model, ObjSortKey kind, int32_t limit, const Text& message, Reports reports) {
    KeyFitter fitter(limit);
    for (T& object : MdlListObjectsOfClass<T>(model)) {
        const NameText& key = KeyOf(object, kind);
        const std::string fitted =
            fitter.Fit(key, [&](std::string_view text) { return IsKeyTaken(object, kind, text); });
        if (key == fitted) continue;
        if (reports(object)) ReportRenaming(message, {key}, fitted);
        SetKey(object, kind, fitted);
    }
}

void FitIndexCode(PdmIndex& index, KeyFitter& fitter, bool withinTable, bool report) {
    const PdmTable& table = *index.Table();
    const std::string fitted = fitter.Fit(index.Code(), [&](std::string_view code) {
        return withinTable ? table.FindIndex(code, &index) != nullptr : IsKeyTaken(index, ObjSortKey::Code, code);
    });
    if (index.Code() == fitted) return;
    if (report && table.generate) ReportRenaming(text::kPdmIndexRenamed, {index.Code(), table.Code()}, fitted);
    PdmSetIndexCode(index, fitted);
    MdlSetModified(index.Model());
}

void TruncateColumnKeys(const PdmTable& table, const DbmDefinition& definition, bool report) {
    const ObjSortKey kind = KeyKind(definition.useColumnCode);
    const auto comparable = [&](std::string_view key) {
        return kind == ObjSortKey::Code ? std::string(key) : StrToUpper(key);
    };
    KeyFitter fitter(definition.maxColumnLength);
    const auto isTooLong = [&](const PdmColumn& column) { return KeyOf(column, kind).size() > fitter.Limit(); };
    const ObjList<PdmColumn> columns = table.Columns();
    if (std::ranges::none_of(columns, isTooLong)) return;

    std::unordered_set<std::string> taken;
    for (const PdmColumn& column : columns) taken.insert(comparable(KeyOf(column, kind)));
    for (PdmColumn& column : columns) {
        if (!isTooLong(column)) continue;
        const NameText& key = KeyOf(column, kind);
        const std::string fitted =
            fitter.Fit(key, [&](std::string_view text) { return taken.contains(comparable(text)); });
        taken.insert(comparable(fitted));
        if (report && table.generate) ReportRenaming(text::kPdmColumnRenamed, {key, KeyOf(table, kind)}, fitted);
        SetKey(column, kind, fitted);
    }
}

}  // namespace

void PdmMakeTableCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report) {
    MakeKeysUnique<PdmTable>(model, KeyKind(definition.useTableCode), definition.maxTableLength, text::kPdmTableRenamed,
                             [&](const PdmTable& table) { return report && table.generate; });
}

void PdmMakeReferenceCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report) {
    const ObjSortKey kind = KeyKind(definition.useTableCode);
    MakeKeysUnique<PdmReference>(model, kind, definition.maxTableLength, text::kPdmReferenceRenamed,
                                 [&](const PdmReference&) { return report; });
    // The two references of a link table have the name of their relationship; lists tell them apart as scripts do.
    if (kind == ObjSortKey::Code) {
        MakeKeysUnique<PdmReference>(model, ObjSortKey::Name, 0, text::kPdmReferenceRenamed,
                                     [](const PdmReference&) { return false; });
    }
}

void PdmMakeIndexCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report) {
    KeyFitter fitter(definition.maxIndexLength);
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        if (definition.nonUniqueIndexName) fitter = KeyFitter(definition.maxIndexLength);
        for (PdmIndex& index : table.Indexes()) FitIndexCode(index, fitter, definition.nonUniqueIndexName, report);
    }
}

void PdmTruncateColumnCodes(MdlModel& model, const DbmDefinition& definition, bool report) {
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) TruncateColumnKeys(table, definition, report);
}

void PdmApplyTablePrefix(MdlModel& model, const DbmDefinition& definition, std::string_view prefix, bool report) {
    const auto addPrefix = [&](PdmTable& table, ObjSortKey kind) {
        SetKey(table, kind, StrInsertPrefix(KeyOf(table, kind), prefix, UsableLimit(definition.maxTableLength)));
    };
    if (!prefix.empty()) {
        for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
            addPrefix(table, ObjSortKey::Code);
            if (!definition.useTableCode) addPrefix(table, ObjSortKey::Name);
        }
    }
    PdmMakeTableCodesUnique(model, definition, report);
}

bool PdmRenameMigratedColumn(PdmColumn& column, bool report) {
    const PdmTable& table = *column.Table();
    if (!column.originTable || !table.FindColumn(column.Code(), &column)) return false;

    const std::string_view origin = column.originTable->Code().view().substr(0, kOriginPrefixLength);
    std::string prefix = StrCat(origin, "_");
    for (int32_t attempt = 2; table.FindColumn(NameText(StrCat(prefix, column.Code())), &column); ++attempt) {
        prefix = StrCat(origin, StrFromLong(attempt), "_");
    }
    const NameText code = StrCat(prefix, column.Code());
    if (report && table.generate) ReportRenaming(text::kPdmColumnRenamed, {column.Code(), table.Code()}, code);
    ObjSetName(column, StrCat(prefix, column.Name()));
    ObjSetCode(column, code);
    column.sourceCode = code;
    return true;
}

}  // namespace qv
