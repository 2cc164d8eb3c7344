/*
 * Cuts the keys of tables, references, indexes and columns to the length that the DBMS allows, and
 * numbers those that would clash. A key is the code or the name, whichever the definition uses.
 * Each pass gets a free key from a KeyFitter, reports the change, and stores the new key while
 * keeping the old one for later messages. An object for which no key is free keeps its own and
 * goes to the caller's unfit list. Prefixing tables ends with the same pass, while a clashing
 * migrated column gets a prefix from its origin table.
 */
#include "engine/pdm/codes.h"

#include <optional>

#include "engine/core/messages.h"
#include "engine/core/strings.h"
#include "engine/pdm/model.h"

namespace qv {
namespace {

constexpr std::string_view kNewValueIndent = "        ";
constexpr std::size_t kOriginPrefixLength = 3;

// A limit of zero or less counts as none, and the common maximum applies, as it does to a larger
// limit.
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

// The message has a "%s" for each value.
std::string Filled(const Text& message, std::initializer_list<std::string_view> values) {
    constexpr std::string_view kPlaceholder = "%s";
    std::string line(message.wording);
    std::size_t position = 0;
    for (const std::string_view value : values) {
        position = line.find(kPlaceholder, position);
        line.replace(position, kPlaceholder.size(), value);
        // The search goes on behind the inserted value, so a "%s" within a user's name is not
        // filled by the next value.
        position += value.size();
    }
    return line;
}

// Where the key cut to its limit is another's, the other is named too, by the key that the user knew it by.
struct CutKey {
    std::string_view text;
    std::string_view holder;  // Empty when the cut key was free.
};

void ReportRenaming(const Text& message, std::initializer_list<std::string_view> oldValues, std::string_view newValue,
                    CutKey cut) {
    PdmReportRenaming(message, oldValues, newValue, cut.text, cut.holder);
}

// The keys that objects had before a pass gave them new ones.
class FormerKeys {
public:
    void Remember(const ObjHeader& object, std::string_view key) { keys_.try_emplace(&object, key); }
    // The view points into the map or into the object's present key, so it must be used before
    // that object is renamed.
    std::string_view Of(const ObjHeader* object, ObjSortKey kind) const {
        if (!object) return {};
        const auto found = keys_.find(object);
        return found != keys_.end() ? std::string_view(found->second) : KeyOf(*object, kind).view();
    }

private:
    std::unordered_map<const ObjHeader*, std::string> keys_;
};

// Finds free keys within one name space. It remembers how far each stem has been counted, so that thousands of keys
// that are cut to the same text do not each start again from 2.
class KeyFitter {
public:
    explicit KeyFitter(int32_t limit) : limit_(UsableLimit(limit)) {}

    std::size_t Limit() const { return limit_; }

    // Nothing when every key within the limit is taken: a longer one would be cut onto another's by the script.
    template <typename IsTaken>
    std::optional<std::string> Fit(std::string_view key, IsTaken isTaken) {
        // A key that fits and is free comes back unchanged, which callers take as nothing to do.
        std::string candidate(key.substr(0, limit_));
        if (!isTaken(candidate)) return candidate;
        std::size_t digits = 1;
        // Each round has one digit more and leaves room for it. With a limit of 8, "SHIPMENTS" is
        // tried as "SHIPMENT", then "SHIPMEN2" to "SHIPMEN9", then "SHIPME10" to "SHIPME99".
        for (int64_t first = 2, end = 10; digits <= limit_; first = end, end *= 10, ++digits) {
            const std::string stem(key.substr(0, limit_ - digits));
            // n refers into the map, so the count outlives the call. It stays on the number just
            // returned, which the next call tests again in case it was not used. The digit count
            // is part of the map's key because a short stem such as "ORDER" serves both 2 to 9 and
            // 10 to 99.
            for (int64_t& n = next_.try_emplace({stem, digits}, first).first->second; n < end; ++n) {
                candidate = stem + std::to_string(n);
                if (!isTaken(candidate)) return candidate;
            }
        }
        return std::nullopt;
    }

private:
    std::size_t limit_;
    std::map<std::pair<std::string, std::size_t>, int64_t> next_;
};

const ObjHeader* KeyHolder(const ObjHeader& object, ObjSortKey kind, std::string_view key) {
    const ClassId id = object.Class().id;
    return kind == ObjSortKey::Code ? MdlFindObjectByCode(object.Model(), id, key, &object)
                                    : MdlFindObjectByName(object.Model(), id, key, &object);
}

void AddUnfit(PdmUnfitKeys* unfit, const ObjHeader& object, std::string_view key, std::size_t limit,
              std::string_view holder) {
    // The texts are copied, since the views may point into keys that a later renaming overwrites.
    if (unfit)
        unfit->push_back({&object, std::string(key), std::string(key.substr(0, limit)), std::string(holder), limit});
}

// Tables and references follow the same rule.
template <typename T, typename Reports>
void MakeKeysUnique(MdlModel& model, ObjSortKey kind, int32_t limit, const Text& message, Reports reports,
                    PdmUnfitKeys* unfit) {
    KeyFitter fitter(limit);
    FormerKeys former;
    for (T& object : MdlListObjectsOfClass<T>(model)) {
        const NameText& key = KeyOf(object, kind);
        // Of two objects with the same key, the one listed first is numbered: "ITEM" becomes
        // "ITEM2", and the second then finds "ITEM" free and keeps it.
        const std::optional<std::string> fitted =
            fitter.Fit(key, [&](std::string_view text) { return IsKeyTaken(object, kind, text); });
        const std::string_view cut = key.view().substr(0, fitter.Limit());
        if (!fitted) {
            AddUnfit(unfit, object, key.view(), fitter.Limit(), former.Of(KeyHolder(object, kind, cut), kind));
            continue;
        }
        if (key == *fitted) continue;
        // Copied, because key refers to the object's own text, which SetKey replaces. cut views
        // that text too, so the report must come before SetKey.
        const std::string old = key.str();
        if (reports(object)) {
            // If the cut key itself was given, only the length was at fault and there is no
            // holder. Otherwise, with a limit of 8, "CUSTOMER_A" has become "CUSTOMER",
            // "CUSTOMER_B" becomes "CUSTOME2", and the message names "CUSTOMER_A" as the holder.
            const ObjHeader* holder = cut == *fitted ? nullptr : KeyHolder(object, kind, cut);
            ReportRenaming(message, {old}, *fitted, {cut, former.Of(holder, kind)});
        }
        former.Remember(object, old);
        SetKey(object, kind, *fitted);
    }
}

// Does for one index what MakeKeysUnique does for an object; withinTable narrows the search for a
// clash from the model to the index's table.
void FitIndexCode(PdmIndex& index, KeyFitter& fitter, bool withinTable, bool report, FormerKeys& former,
                  PdmUnfitKeys* unfit) {
    const PdmTable& table = *index.Table();
    const auto holderOf = [&](std::string_view code) -> const ObjHeader* {
        return withinTable ? table.FindIndex(code, &index) : KeyHolder(index, ObjSortKey::Code, code);
    };
    const std::optional<std::string> fitted =
        fitter.Fit(index.Code(), [&](std::string_view code) { return holderOf(code) != nullptr; });
    const std::string_view cut = index.Code().view().substr(0, fitter.Limit());
    if (!fitted) {
        AddUnfit(unfit, index, index.Code().view(), fitter.Limit(), former.Of(holderOf(cut), ObjSortKey::Code));
        return;
    }
    if (index.Code() == *fitted) return;
    const std::string old = index.Code().str();
    if (report && table.generate) {
        const ObjHeader* holder = cut == *fitted ? nullptr : holderOf(cut);
        ReportRenaming(text::kPdmIndexRenamed, {old, table.Code()}, *fitted,
                       {cut, former.Of(holder, ObjSortKey::Code)});
    }
    former.Remember(index, old);
    PdmSetIndexCode(index, *fitted);
    MdlSetModified(index.Model());
}

// Changes only columns whose key is over the limit; equal keys that are short enough stay as they
// are. Names are compared without regard to case, codes exactly.
void TruncateColumnKeys(const PdmTable& table, const DbmDefinition& definition, bool report, PdmUnfitKeys* unfit) {
    const ObjSortKey kind = KeyKind(definition.useColumnCode);
    const auto comparable = [&](std::string_view key) {
        return kind == ObjSortKey::Code ? std::string(key) : StrToUpper(key);
    };
    KeyFitter fitter(definition.maxColumnLength);
    const auto isTooLong = [&](const PdmColumn& column) { return KeyOf(column, kind).size() > fitter.Limit(); };
    const ObjList<PdmColumn> columns = table.Columns();
    if (std::ranges::none_of(columns, isTooLong)) return;

    // Each key that a column has or is given, with the key that the column had before.
    std::unordered_map<std::string, std::string> holders;
    // All columns are entered before the first is cut, so that a cut key cannot land on a short
    // key further down the table.
    for (const PdmColumn& column : columns) holders.try_emplace(comparable(KeyOf(column, kind)), KeyOf(column, kind));
    for (PdmColumn& column : columns) {
        if (!isTooLong(column)) continue;
        const std::string key = KeyOf(column, kind).str();
        const std::optional<std::string> fitted =
            fitter.Fit(key, [&](std::string_view text) { return holders.contains(comparable(text)); });
        const std::string_view cut = std::string_view(key).substr(0, fitter.Limit());
        const auto holderOf = [&](bool wanted) {
            const auto holder = wanted ? holders.find(comparable(cut)) : holders.end();
            return holder == holders.end() ? std::string_view() : std::string_view(holder->second);
        };
        if (!fitted) {
            AddUnfit(unfit, column, key, fitter.Limit(), holderOf(true));
            continue;
        }
        if (report && table.generate) {
            ReportRenaming(text::kPdmColumnRenamed, {key, KeyOf(table, kind)}, *fitted,
                           {cut, holderOf(cut != *fitted)});
        }
        // Mapped to the old key, so that a later clash is reported by the name the user knew. The
        // entry for the old key can stay, as it is longer than any candidate.
        holders.try_emplace(comparable(*fitted), key);
        SetKey(column, kind, *fitted);
    }
}

}  // namespace

// Without a holder the last line is left out, and cut is not read.
void PdmReportRenaming(const Text& message, std::initializer_list<std::string_view> oldValues,
                       std::string_view newValue, std::string_view cut, std::string_view holder) {
    MwnAppendText(Filled(message, oldValues));
    MwnAppendText(StrCat(kNewValueIndent, newValue));
    if (!holder.empty()) MwnAppendText(Filled(text::kPdmCutKeyTaken, {holder, cut}));
}

// A table left out of generation is renamed like the others, but without a message.
void PdmMakeTableCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report, PdmUnfitKeys* unfit) {
    MakeKeysUnique<PdmTable>(
        model, KeyKind(definition.useTableCode), definition.maxTableLength, text::kPdmTableRenamed,
        [&](const PdmTable& table) { return report && table.generate; }, unfit);
}

void PdmMakeReferenceCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report, PdmUnfitKeys* unfit) {
    const ObjSortKey kind = KeyKind(definition.useTableCode);
    MakeKeysUnique<PdmReference>(
        model, kind, definition.maxTableLength, text::kPdmReferenceRenamed, [&](const PdmReference&) { return report; },
        unfit);
    // The two references of a link table have the name of their relationship; lists tell them apart as scripts do.
    if (kind == ObjSortKey::Code) {
        // The limit of zero allows the full length. No message is needed, since scripts use the
        // codes here; when they use names, the pass above has done this already.
        MakeKeysUnique<PdmReference>(
            model, ObjSortKey::Name, 0, text::kPdmReferenceRenamed, [](const PdmReference&) { return false; }, nullptr);
    }
}

void PdmMakeIndexCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report, PdmUnfitKeys* unfit) {
    KeyFitter fitter(definition.maxIndexLength);
    FormerKeys former;
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        // Where index names need only be unique within a table, each table starts with fresh
        // counts, or numbers used in one would be skipped in the next.
        if (definition.nonUniqueIndexName) fitter = KeyFitter(definition.maxIndexLength);
        for (PdmIndex& index : table.Indexes()) {
            if (PdmIsIndexCodeWritten(index, definition))
                FitIndexCode(index, fitter, definition.nonUniqueIndexName, report, former, unfit);
        }
    }
}

// Only a primary key's index can go unwritten: when the DBMS makes it along with the key and the
// model's options do not ask for it. The answer is only as current as index.primary.
bool PdmIsIndexCodeWritten(const PdmIndex& index, const DbmDefinition& definition) {
    const bool keysMakeTheirIndexes = definition.enablePrimaryKey && definition.pkAutoIndex;
    return !index.primary || !keysMakeTheirIndexes || PdmRoot(index).genOptions.primaryKeyIndex;
}

void PdmTruncateColumnCodes(MdlModel& model, const DbmDefinition& definition, bool report, PdmUnfitKeys* unfit) {
    // Every check asks this: no name is longer than the common limit.
    if (UsableLimit(definition.maxColumnLength) >= kMaxNameLength) return;
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(model)) {
        TruncateColumnKeys(table, definition, report, unfit);
    }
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
    // Needed even after a prefix went on, since prefixed keys held to the limit can become equal
    // when they differed only at the end.
    PdmMakeTableCodesUnique(model, definition, report);
}

bool PdmRenameMigratedColumn(PdmColumn& column, bool report) {
    const PdmTable& table = *column.Table();
    if (!column.originTable || !table.FindColumn(column.Code(), &column)) return false;

    const std::string_view origin = column.originTable->Code().view().substr(0, kOriginPrefixLength);
    std::string prefix = StrCat(origin, "_");
    // For origin table "CUSTOMER" and column "ID" the codes tried are "CUS_ID", "CUS2_ID",
    // "CUS3_ID" and so on.
    for (int32_t attempt = 2; table.FindColumn(NameText(StrCat(prefix, column.Code())), &column); ++attempt) {
        prefix = StrCat(origin, StrFromLong(attempt), "_");
    }
    // Built before the setters run, because ObjSetCode changes the code from which it is made.
    const NameText code = StrCat(prefix, column.Code());
    if (report && table.generate) ReportRenaming(text::kPdmColumnRenamed, {column.Code(), table.Code()}, code, {});
    ObjSetName(column, StrCat(prefix, column.Name()));
    ObjSetCode(column, code);
    column.sourceCode = code;
    return true;
}

}  // namespace qv
