/*
 * Imports a model file section by section, with each reader a step that takes rows from one or two
 * sections and leaves its results in a shared ErxImportContext. ErxRunSteps drives the steps in
 * the order its caller lists them, and stops at the first one that fails or records a fault. That
 * order matters, because later readers look up by id what earlier ones stored: the text index
 * comes before any reader that calls TextOf, defaults and rules before domains, and entities
 * before table constraints. Domains take a second pass, in which children inherit from parents
 * before they are made. The remaining helpers give objects valid, unique names and codes, and
 * choose a DBMS definition.
 */
#include "engine/import/shared.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/naming.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/dbms/catalog.h"
#include "engine/dbms/type_pattern.h"
#include "engine/diagram/drawing/display.h"
#include "engine/import/diagram.h"
#include "engine/import/kf_attributes.h"
#include "engine/import/texts.h"
#include "engine/modelkit/business_rule.h"
#include "engine/pdm/target.h"

namespace qv {
namespace {

using namespace erx;

// Changing this changes the order in which domains are made, but not which of them can be
// resolved.
constexpr std::size_t kDomainBuckets = 53;

struct TargetRow {
    int32_t database;
    Text definition;
    Text code;
    Text definitionBelow = {};  // Below `version`, when the DBMS has two.
    // Zero means that one definition serves whatever version the file gives.
    int32_t version = 0;
};

// Searched by database number, so row order carries no meaning. A number without a row, such as
// 171, gives no target, and ErxReadDiagramOptions then fails.
constexpr TargetRow kTargets[] = {
    {170, dbms::kDefDb2, dbms::kTargetDb},
    {172, dbms::kDefSqlserv, dbms::kTargetSs},
    {173, dbms::kDefSybase, dbms::kTargetSy},
    {174, dbms::kDefOracle7, dbms::kTargetOr, dbms::kDefOracle6, 7},
    {175, dbms::kDefIngres6, dbms::kTargetIn},
    {176, dbms::kDefSqlbase, dbms::kTargetSb},
    {177, dbms::kDefDbase4, dbms::kTargetD4},
    {178, dbms::kDefOdbc, dbms::kTargetNw},
    {179, dbms::kDefInformix, dbms::kTargetIx},
    {180, dbms::kDefFoxpro, dbms::kTargetD3},
    {181, dbms::kDefFoxpro, dbms::kTargetFp},
    {182, dbms::kDefClipper, dbms::kTargetCl},
    {183, dbms::kDefRdb, dbms::kTargetRd},
    {185, dbms::kDefWatcom4, dbms::kTargetUn, dbms::kDefWatcom, 4},
    {186, dbms::kDefAccess20, dbms::kTargetUn, dbms::kDefAccess, 2},
    {187, dbms::kDefParadox, dbms::kTargetUn},
    {188, dbms::kDefProgress, dbms::kTargetUn},
    {189, dbms::kDefAs400, dbms::kTargetUn},
};

// A chain of parents is walked upwards without recursion; a cycle or a missing parent leaves the chain unresolved.
bool ResolveDomain(ErxImportContext& context, ErxDomainEntry& entry) {
    // Runs from the requested domain up to its highest unresolved ancestor. With 9 under 5 under
    // 1, and 1 a root, resolving 9 collects 9 and 5 and stops at 1, which already counts as
    // resolved.
    std::vector<ErxDomainEntry*> chain;
    std::unordered_set<const ErxDomainEntry*> seen;
    for (ErxDomainEntry* at = &entry; !at->resolved; at = context.domains.Find(at->parentId)) {
        // Coming back to a collected domain means a cycle. The result is still true, since only a
        // failing makeDomain stops the import; SayDomainsLeftOut reports the domain later.
        if (!seen.insert(at).second) return true;
        chain.push_back(at);
        // Checked before the loop moves on, so the loop never dereferences a null parent, and
        // neither does the walk down below.
        if (!context.domains.Find(at->parentId)) return true;
    }
    // Goes from the top down, so each parent is complete before its child copies from it: 5 first,
    // then 9.
    for (auto child = chain.rbegin(); child != chain.rend(); ++child) {
        ErxDomainEntry& domain = **child;
        const ErxDomainEntry& parent = *context.domains.Find(domain.parentId);
        // Type, length and precision are inherited together or not at all, so a child with its own
        // type never picks up a parent's length.
        if (domain.dataType.empty()) {
            domain.dataType = parent.dataType;
            domain.length = parent.length;
            domain.precision = parent.precision;
        }
        // A separate flag is needed because false is also a value the child may have set
        // explicitly.
        if (!domain.notNullSet) domain.notNull = parent.notNull;
        domain.result = parent.result;
        if (!domain.defaultValue) domain.defaultValue = parent.defaultValue;
        if (!domain.rule) domain.rule = parent.rule;
        ErxKfInheritDomainAttributes(domain.kf, parent.kf);
        // Called only after everything has been inherited, so the callback sees the final entry.
        // Roots start out resolved and therefore never reach this call.
        if (!context.makeDomain(context, domain)) return false;
        // Later calls for other descendants stop here, which keeps a shared ancestor from being
        // made twice.
        domain.resolved = true;
    }
    return true;
}

// A domain whose line of parents breaks off, or comes back to itself, is made by no one: each such row is said.
void SayDomainsLeftOut(const ErxImportContext& context, ErxSection& domains) {
    std::unordered_set<int32_t> said;
    // ErxReadDomains has already read this section to its end.
    domains.Rewind();
    for (ErxRow row; domains.Next(row);) {
        const ErxDomainEntry* entry = context.domains.Find(row.Number(col::kCsDomainId));
        // Several rows with the same id give a single message.
        if (!entry || entry->resolved || !said.insert(entry->id).second) continue;
        // Repeats the upward walk to tell the two causes apart. The loop ends with a null parent
        // when the line breaks off, or with a non-null one when an id comes round again. For 7
        // under 8, 8 under 9 and 9 under 8, it stops at 9 and reports ID 8.
        std::unordered_set<const ErxDomainEntry*> seen{entry};
        const ErxDomainEntry* at = entry;
        const ErxDomainEntry* parent = nullptr;
        while ((parent = context.domains.Find(at->parentId)) && seen.insert(parent).second) at = parent;
        VarSet("NAME", entry->name);
        VarSet("ID", std::to_string(at->parentId));
        domains.Say(parent ? text::kErxDomainLoop : text::kErxMissingDomain);
    }
}

// Applies one property row to an entry. References to defaults and rules are looked up at once, so
// both must be loaded by then; an unknown id leaves the entry's earlier value in place.
void SetDomainProperty(ErxImportContext& context, ErxDomainEntry& entry, const ErxRow& row) {
    const std::string_view type = row.Text(col::kCsDomainpvType);
    if (ErxIs(type, kw::kCdTyp)) {
        entry.dataType = StrTruncate(row.Text(col::kCsDomainpvStrVal), 30);
        if (!entry.dataType.empty()) {
            // Length and precision are parsed from the text after it is cut to 30 characters, so
            // anything beyond the cut has no effect on them.
            const TypParts parts = TypParseTypeText(entry.dataType);
            entry.length = parts.length;
            entry.precision = parts.precision;
        }
    } else if (ErxIs(type, kw::kCdNul)) {
        entry.notNullSet = true;
        entry.notNull = row.Number(col::kCsDomainpvIntVal) != 0;
    } else if (ErxIs(type, kw::kCdNam)) {
        entry.columnName = StrTruncate(row.Text(col::kCsDomainpvStrVal), 30);
    } else if (ErxIs(type, kw::kCdDef)) {
        if (const ErxDefaultEntry* found = context.defaults.Find(row.Number(col::kCsDomainpvIdVal))) {
            entry.defaultValue = found;
        }
    } else if (ErxIs(type, kw::kCdVal)) {
        if (const ErxRuleEntry* found = context.rules.Find(row.Number(col::kCsDomainpvIdVal))) entry.rule = found;
    } else if (SysIsKfEdition()) {
        ErxKfReadDomainAttributes(row, entry.kf);
    }
}

// Gives the object a numeric suffix if another object of its class holds the same name or code,
// and returns whether it changed anything. The object itself is left out of the search, so it
// never clashes with its own value.
bool MakeUniqueBy(ErxImportContext& context, ObjHeader& object, bool name) {
    const std::string current = (name ? object.Name() : object.Code()).str();
    const ClassId id = object.Class().id;
    const auto taken = [&](std::string_view text) {
        return name ? MdlFindObjectByName(context.model, id, text, &object) != nullptr
                    : MdlFindObjectByCode(context.model, id, text, &object) != nullptr;
    };
    if (!taken(current)) return false;
    // The counter is kept per class, per name or code, and per text, and it outlives the call. A
    // first clash on Order tries Order2, and the next clash on Order starts at Order3 instead of
    // testing 2 again. Names are upper-cased in the key, so Order and ORDER share a counter, while
    // codes keep their case.
    int32_t& next =
        context.nextSuffix
            .try_emplace(StrCat(std::to_string(id), name ? "N" : "C", name ? StrToUpper(current) : current), 2)
            .first->second;
    std::string candidate;
    do {
        const std::string suffix = std::to_string(next++);
        // Shortens the base rather than the suffix, so the number survives and the result stays
        // within kMaxNameLength.
        candidate = current.substr(0, kMaxNameLength - suffix.size()) + suffix;
    } while (taken(candidate));
    name ? ObjSetName(object, candidate) : ObjSetCode(object, candidate);
    return true;
}

}  // namespace

bool ErxRunSteps(ErxImportContext& context, std::span<const ErxStep> steps) {
    if (ErxFindNulCharacter(context.file, context.faults)) return false;
    {
        // The inner block ends the pause before the title and the model are redrawn below.
        const GedRedrawPause pause(context.document);
        for (const ErxStep step : steps) {
            // A step may return true and still have recorded a fault, so both are checked. The
            // steps that follow are skipped, as is the final redraw.
            if (!step(context) || context.faults.Any()) return false;
        }
    }
    GedUpdateWindowTitle(context.document.model);
    ErxRedrawModel(context.document);
    return true;
}

std::string ErxFixName(std::string_view text, std::size_t length) {
    return NamFixName(StrTruncate(text, length));
}

std::string ErxFixCode(std::string_view text, std::size_t length) {
    return NamFixCode(StrTruncate(text, length));
}

void ErxSetNameAndCode(ObjHeader& object, std::string_view name) {
    ObjSetName(object, name);
    // Derived from the name read back from the object, so the code follows what was actually
    // stored.
    ObjSetCode(object, NamFixCode(object.Name()));
}

bool ErxMakeUnique(ErxImportContext& context, ObjHeader& object, bool alsoName) {
    // Runs first and keeps its result, so that a changed code does not short-circuit the name
    // check. True means that at least one of the two changed.
    const bool code = MakeUniqueBy(context, object, false);
    return (alsoName && MakeUniqueBy(context, object, true)) || code;
}

// Builds a fallback from the class: a short name of Ent and number 12 give the name Ent_12 and the
// code ENT_12.
void ErxSetDefaultNameCode(ObjHeader& object, int32_t number) {
    const std::string name = StrCat(object.Class().shortName.wording, "_", std::to_string(number));
    ObjSetName(object, name);
    ObjSetCode(object, StrToUpper(name));
}

// A text id that is not in the index yields an empty string, so callers cannot tell it from an
// empty text.
std::string ErxImportContext::TextOf(const ErxRow& row, const Text& column) const {
    const auto found = texts.find(row.Number(column));
    return found == texts.end() ? std::string() : found->second;
}

ObjHeader* ErxEntityObject(const ErxImportContext& context, int32_t entityId) {
    const ErxEntityEntry* entry = context.entities.Find(entityId);
    return entry ? entry->object : nullptr;
}

ObjHeader* ErxNamedEntity(const ErxImportContext& context, const ErxSection& section, int32_t entityId) {
    ObjHeader* object = ErxEntityObject(context, entityId);
    if (!object) {
        VarSet("ID", std::to_string(entityId));
        section.Say(text::kErxMissingObject);
    }
    return object;
}

// The pointer leads into context.subtypes itself, so it is good only while that element stays in
// place. The first match wins.
ErxSubtypeEntry* ErxFindSubtype(ErxImportContext& context, int32_t subtypeId) {
    const auto found = std::ranges::find(context.subtypes, subtypeId, &ErxSubtypeEntry::subtypeId);
    return found == context.subtypes.end() ? nullptr : &*found;
}

ErxDisplayEntry* ErxFindDisplay(ErxImportContext& context, int32_t subjectId, int32_t displayId) {
    for (ErxDisplayEntry& display : context.displays) {
        if (display.subjectId == subjectId && display.displayId == displayId) return &display;
    }
    return nullptr;
}

std::optional<ErxTarget> ErxTargetOf(int32_t database, int32_t version) {
    for (const TargetRow& row : kTargets) {
        if (row.database != database) continue;
        // For 174, version 6 selects kDefOracle6 and version 7 kDefOracle7. A version left at -1,
        // because the file gave none, also counts as below.
        const bool below = row.version && version < row.version;
        return ErxTarget{(below ? row.definitionBelow : row.definition).wording, row.code.wording};
    }
    return std::nullopt;
}

bool ErxReadDiagramOptions(ErxImportContext& context) {
    context.shadowOn = false;
    context.textColorId = 0;
    int32_t database = -1;
    int32_t version = -1;
    // The section may be absent, but the database then stays at -1, no target matches and the step
    // fails all the same.
    if (std::optional<ErxSection> section = context.Open(kDiagramOptionSection)) {
        for (ErxRow row; section->Next(row);) {
            const std::string_view name = row.Text(col::kOptionName);
            // Read before the option's name is looked at, so an unreadable value fails the import
            // even for an option not used here.
            const std::optional<int32_t> read = ErxLeadingInteger(row.Text(col::kOptionValue));
            if (!read) {
                section->Fault(col::kOptionValue, ErxNumberFault::OutOfRange);
                return false;
            }
            const int32_t value = *read;
            if (ErxIs(name, kw::kDoTd)) database = value;
            if (ErxIs(name, kw::kDoTv)) version = value;
            if (ErxIs(name, kw::kDoSon)) context.shadowOn = value != 0;
            if (ErxIs(name, kw::kDoCow)) context.textColorId = value;
        }
    }
    const std::optional<ErxTarget> target = ErxTargetOf(database, version);
    if (!target) return false;
    // These are the databases whose rows in kTargets have two definitions; the two lists must be
    // kept in step.
    if (database == 174 || database == 185 || database == 186) context.targetVersion = version;
    context.targetCode = target->code;
    const std::string path = FilJoinPath(DbmGetDefinitionDir(), target->definitionFile);
    // A physical import loads the definition into the model and fails if that fails. The cast
    // relies on the model being a PdmModel for this kind.
    if (context.kind == ErxImportKind::Physical) {
        return PdmLoadDbmsDefinition(static_cast<PdmModel&>(context.model), path);
    }
    // Without the definition, types map as an empty one maps them.
    std::optional<DbmDefinition> definition = DbmReadDefinitionFile(path);
    context.typeContext = definition ? std::move(*definition) : DbmDefinition();
    return true;
}

// Must run before the readers that call TextOf, which would otherwise find only empty strings. On
// failure the context keeps the texts it had.
bool ErxReadTextIndex(ErxImportContext& context) {
    std::optional<ErxTextIndex> texts = ErxReadTexts(context.file, &context.faults);
    if (!texts) return false;
    context.texts = std::move(*texts);
    return true;
}

bool ErxReadSubtypes(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinSubtypeRelSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        context.subtypes.push_back({.subtypeId = row.Number(col::kSubtypeId),
                                    .discriminator = std::string(StrTruncate(row.Text(col::kDiscriminatorName), 30))});
    }
    return true;
}

// Keeps only rows of the kDefval type. The value columns hold text ids, not the values themselves,
// hence TextOf.
bool ErxReadDefaults(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kErwinDefaultSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!ErxIs(row.Text(col::kDefaultType), kw::kDefval)) continue;
        context.defaults.Add(row.Number(col::kDefaultId),
                             {.serverValue = std::string(StrTruncate(context.TextOf(row, col::kServerValue), 30)),
                              .clientValue = std::string(StrTruncate(context.TextOf(row, col::kClientValue), 80))});
    }
    return true;
}

// Adds one name and label pair for each value to a rule already in context.rules; rows for unknown
// rules are skipped.
bool ErxReadValidValues(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kCsValidValuesSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!ErxIs(row.Text(col::kCsValRuleType), kw::kVrSvr)) continue;
        ErxRuleEntry* rule = context.rules.Find(row.Number(col::kCsValRuleId));
        if (!rule) continue;
        std::string label(StrTruncate(row.Text(col::kCsValueDisp), 80));
        if (label.empty()) label = StrTruncate(context.TextOf(row, col::kCsValue), 80);
        // A tab separates name from label, so one inside the label would look like another
        // separator. Each such character becomes one space, leaving the length unchanged.
        std::ranges::replace_if(
            label, [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }, ' ');
        StrAppendToBuffer(rule->valuesText, StrCat(StrTruncate(row.Text(col::kCsValueName), 30), "\t", label),
                          !rule->valuesText.empty());
    }
    return true;
}

bool ErxReadTableConstraints(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kTableConstraintSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetServer)) || !ErxIs(row.Text(col::kCsValRuleType), kw::kVrSvr))
            continue;
        const ErxRuleEntry* rule = context.rules.Find(row.Number(col::kCsValRuleId));
        ObjHeader* object = ErxEntityObject(context, row.Number(col::kEntityId));
        // The rule entry may exist without a rule object, so both are tested. Rows that lack a
        // rule or an entity are passed over silently.
        if (rule && rule->rule && object) RulAttachObject(*object, *rule->rule);
    }
    return true;
}

bool ErxReadDomains(ErxImportContext& context) {
    std::optional<ErxSection> domains = context.Open(kDomainSection);
    std::optional<ErxSection> properties = context.Open(kDomainPropValueSection);
    if (!domains || !properties) return false;
    for (ErxRow row; domains->Next(row);) {
        ErxDomainEntry entry{.id = row.Number(col::kCsDomainId),
                             .parentId = row.Number(col::kParentCsDomainId),
                             .flags = row.Number(col::kCsDomainFlags),
                             .name = ErxFixName(row.Text(col::kCsDomainName)),
                             .domainType = std::string(row.Text(col::kCsDomainType)),
                             .definition = context.TextOf(row, col::kCsDomainDefinition)};
        entry.code = NamFixCode(entry.name);
        // Parent id 0 marks a root, which has nothing to inherit and ends the upward walk in
        // ResolveDomain.
        entry.resolved = entry.parentId == 0;
        context.domains.Add(entry.id, std::move(entry));
    }
    // All properties must be in place before any domain is resolved, since inheritance fills only
    // what a child left open.
    for (ErxRow row; properties->Next(row);) {
        if (!context.OfTarget(row.Text(col::kTargetSystem))) continue;
        if (ErxDomainEntry* entry = context.domains.Find(row.Number(col::kCsDomainId))) {
            SetDomainProperty(context, *entry, row);
        }
    }
    // In the order of the file's own index: by the id modulo 53, then in the order of the file.
    std::vector<ErxDomainEntry*> order;
    for (auto& [id, entry] : context.domains.Entries()) order.push_back(&entry);
    // The stable sort keeps file order within a bucket: ids 54, 2 and 1 fall into buckets 1, 2 and
    // 1 and come out as 54, 1, 2. The unsigned cast keeps a negative id from giving a negative
    // remainder. Parents are still made before their children, because ResolveDomain walks up
    // first.
    std::ranges::stable_sort(
        order, {}, [](const ErxDomainEntry* entry) { return static_cast<uint32_t>(entry->id) % kDomainBuckets; });
    for (ErxDomainEntry* entry : order) {
        if (!ResolveDomain(context, *entry)) return false;
    }
    SayDomainsLeftOut(context, *domains);
    return true;
}

bool ErxReadColors(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kColorSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        // Keeps the low 24 bits: 0x01FF8040 is stored as 0xFF8040.
        context.colors.Add(row.Number(col::kColorId), static_cast<Color>(row.Number(col::kColorValue)) & 0xFFFFFF);
    }
    return true;
}

bool ErxReadFonts(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kFontSection);
    if (!section) return false;
    const float pixelsPerPoint = DspGetMetrics().PixelsPerPoint();
    for (ErxRow row; section->Next(row);) {
        FntSpec font;
        font.face = StrTruncate(row.Text(col::kFontName), 35);
        // The sign is flipped, so a negative height gives a positive size, and the fraction is
        // dropped. At 1.25 pixels per point, -17 gives -13.6 and is stored as 13.
        font.size = -static_cast<int32_t>(static_cast<float>(row.Number(col::kFontHeight)) / pixelsPerPoint);
        if (row.Number(col::kFontWeight) >= 700) font.style.Set(FntStyle::Bold);
        if (row.Number(col::kFontItalic)) font.style.Set(FntStyle::Italic);
        if (row.Number(col::kFontUnderline)) font.style.Set(FntStyle::Underline);
        if (row.Number(col::kFontStrikeout)) font.style.Set(FntStyle::Strikeout);
        // Normal stands for the lack of any other style and is never combined with one.
        if (font.style.IsEmpty()) font.style = FntStyle::Normal;
        context.fonts.Add(row.Number(col::kFontId), font);
    }
    return true;
}

bool ErxReadTextBlocks(ErxImportContext& context) {
    std::optional<ErxSection> section = context.Open(kTextBlockSection);
    if (!section) return false;
    for (ErxRow row; section->Next(row);) {
        context.textBlocks.push_back({row.Number(col::kTextBlockId), context.TextOf(row, col::kTextBlockText)});
    }
    return true;
}

// Replaces each @ followed by the kValue word with the column variable, writing at most max
// characters. The match is case-sensitive, and any other @ is copied as it is.
std::string ErxRewriteRuleValue(std::string_view text, std::size_t max) {
    constexpr std::string_view kAt = "@";
    const std::string_view variable = kw::kColumnVariable.wording;
    std::string out;
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, 1) == kAt && text.substr(at + 1).starts_with(kw::kValue.wording)) {
            // The variable is written whole or not at all, and the output ends here if it does not
            // fit. With max 10, 3 characters written and a variable of 8, only 7 remain, so it
            // stops. Since units never exceeds max, the subtraction cannot wrap.
            if (max - units < variable.size()) break;
            out += variable;
            units += variable.size();
            at += 1 + kw::kValue.wording.size();
            continue;
        }
        if (units == max) break;
        out += text[at++];
        ++units;
    }
    return out;
}

std::string ErxRewriteRuleText(std::string_view text) {
    // Allows the result to grow to 1.4 times the input, rounded down: 25 characters may become 35,
    // and 9 may become 12. Multiplying first matters, as 14 / 10 alone would be 1 in integers.
    return ErxRewriteRuleValue(text, text.size() * 14 / 10);
}

}  // namespace qv
