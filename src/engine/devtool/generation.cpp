/*
 * Copies display attributes of tables and columns, and the style libraries, from the model into
 * the tool's catalog tables, and reads them back. Both directions build the row the model stands
 * for: generation compares it with the catalog's row and asks before it replaces a different one,
 * while the reverse stores just the differences in the model. Attribute texts are templates whose
 * variables are process-wide, so an object's variables must be set before its row is built. Failed
 * statements show in the session's flag, and a Cancel in the generation's; callers check both
 * between steps.
 */
#include "engine/devtool/generation.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/messages.h"
#include "engine/core/scope.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/styles.h"
#include "engine/devtool/texts.h"
#include "engine/diagram/drawing/font.h"

namespace qv {
namespace {

// Justification and case codes as they stand in the catalog's rows. The reverse reads them with
// the same constants, so a changed value would make rows already written read differently.
constexpr int16_t kLeft = 23;
constexpr int16_t kRight = 24;
constexpr int16_t kCenter = 25;
constexpr int16_t kAnyCase = 26;
constexpr int16_t kUpperCase = 27;
constexpr int16_t kLowerCase = 28;
// Catalog units for one unit of an attribute's size, across and down. KfSizeToCatUnits multiplies
// by them and KfCatUnitsToSize divides, so both directions must use the same pair.
constexpr double kWidthUnits = 173;
constexpr double kHeightUnits = 151.4;

const ExaAttributeSet* SetOf(const ObjHeader& object) {
    return PdmRoot(object).attributes.get();
}

// The value with constants standing for their values; nothing when the attribute is not defined.
std::optional<std::string> Raw(const ObjHeader& object, std::string_view name) {
    // A model without an attribute set reads as one where no attribute is defined. Variables such
    // as %ColumnLabel% are still in the result, which SourceOf relies on; Expanded replaces them
    // later.
    const ExaAttributeSet* set = SetOf(object);
    return set ? ExaGetValueText(*set, object, name, ExaExpand::Yes) : std::nullopt;
}

// A missing attribute and one that expands to nothing both give an empty text. Callers that must
// tell them apart look at the optional itself.
std::string Expanded(const std::optional<std::string>& raw) {
    return raw ? VarExpandText(*raw) : std::string();
}

// The text is parsed without expanding variables. One that does not parse, or has no face or a
// zero size, gives the default face at height -10, weight 400. A size is stored negated, so 12
// becomes -12, and ImportTableRow negates it again when it reads the row back.
void SetFont(KfCatFont& font, const std::optional<std::string>& raw) {
    const std::optional<FntSpec> spec = raw ? FntParseSpec(*raw, FntSizeForm::Plain) : std::nullopt;
    const bool parsed = spec && !spec->face.empty() && spec->size != 0;
    font.face.Assign(parsed ? spec->face.view() : kDefaultFace);
    KfSetNumber(font.height, parsed ? -spec->size : -10);
    KfSetNumber(font.weight, parsed && spec->Shows(FntStyle::Bold) ? 700 : 400);
    font.italic.Assign(parsed && spec->Shows(FntStyle::Italic) ? "Y" : "N");
    font.underline.Assign(parsed && spec->Shows(FntStyle::Underline) ? "Y" : "N");
    KfSetNumber(font.charSet, 0);
    KfSetNumber(font.pitch, 34);
}

// The template must be exactly the bare variable: "%ColumnLabel%" gives Label, but "%ColumnLabel%
// (x)" gives None. Only then can the reverse put a catalog text straight into the object's own
// property; with other text around the variable it stores the text as an attribute value.
KfSource SourceOf(const std::optional<std::string>& raw,
                  std::initializer_list<std::pair<std::string_view, KfSource>> templates) {
    for (const auto& [pattern, source] : templates) {
        if (raw && *raw == pattern) return source;
    }
    return KfSource::None;
}

// The null mark is in the length; the value is cleared too, so that no old number stays behind it.
void SetNull(auto& number) {
    number.value = {};
    number.length = kOdbNull;
}

// An empty size, like a missing one, leaves the size to the tool.
void SetSize(OdbShort& cell, const std::optional<std::string>& raw, bool isWidth) {
    // The test is on the expanded text, so a template whose variables are all empty also gives
    // null. A width of "2" gives 346.
    const std::string value = Expanded(raw);
    if (StrTrim(value).empty()) {
        SetNull(cell);
    } else {
        KfSetNumber(cell, KfSizeToCatUnits(StrToFloat(value), isWidth));
    }
}

// A bound in a rule: a text value between quotes, with its own quotes doubled.
std::string Bound(std::string_view value, bool quoted) {
    return quoted ? StrQuote(value, '\'') : std::string(value);
}

// Builds the text of the %MinMax% variable. A minimum of 1 and a maximum of 10 on a numeric column
// give "@col >= 1 and @col <= 10"; with only the maximum the " and " is left out, and with neither
// bound the text is empty. Bounds are quoted for type class Other alone.
std::string MinMaxText(const PdmColumn& column, KfTypeClass typeClass) {
    const bool quoted = typeClass == KfTypeClass::Other;
    std::string text;
    if (!column.Checks().minimum.empty()) text = StrCat("@col >= ", Bound(column.Checks().minimum, quoted));
    if (!column.Checks().maximum.empty()) {
        text += StrCat(text.empty() ? "" : " and ", "@col <= ", Bound(column.Checks().maximum, quoted));
    }
    return text;
}

// Needs row.formatName and row.typeClass to be filled already. Without a name or a KF_FormatText
// attribute there is no format row, and the source is not set either.
void BuildFormatRow(KfCatColumnRow& row, const PdmColumn& column) {
    const std::optional<std::string> raw = Raw(column, "KF_FormatText");
    if (row.formatName.View().empty() || !raw) return;
    row.formatSource = SourceOf(raw, {{"%Format%", KfSource::Format}});
    // Must come before Expanded, or %Format% would still hold the format of the column built
    // before this one.
    VarSetWhole("Format", std::string(column.Checks().format.view()));
    const std::string text = Expanded(raw);
    // The column keeps its format name here, but brings no library entry along. The source is
    // already set at this point, so the reverse can still put a catalog format into the column's
    // checks.
    if (text.empty()) return;
    row.format = std::make_unique<KfCatFormatRow>();
    row.format->name.Assign(row.formatName.View());
    row.format->text.Assign(text);
    KfSetNumber(row.format->type, static_cast<int16_t>(row.typeClass));
    KfSetNumber(row.format->counter, 0);
}

// Needs row.validName and row.typeClass. The source is worked out before the name is tested, so it
// is known to the reverse even for a column that names no rule yet.
void BuildValidRow(KfCatColumnRow& row, const PdmColumn& column) {
    VarSetWhole("MinMax", MinMaxText(column, row.typeClass));
    const std::optional<std::string> raw = Raw(column, "KF_ValidText");
    std::string text;
    if (raw) {
        row.validSource = SourceOf(raw, {{"%MinMax%", KfSource::MinMax}, {"%Rule%", KfSource::Rule}});
        // A column's own client rule is taken as it is, cut to 254 characters, and its text is not
        // searched for variables. Other templates are expanded.
        text = row.validSource == KfSource::Rule ? std::string(StrTruncate(column.Checks().clientRule.view(), 254))
                                                 : Expanded(raw);
    }
    // A rule is written only under a name and with a text; a message alone does not make one.
    if (row.validName.View().empty() || text.empty()) return;
    row.validRule = std::make_unique<KfCatValidRow>();
    row.validRule->name.Assign(row.validName.View());
    row.validRule->text.Assign(text);
    KfSetNumber(row.validRule->type, static_cast<int16_t>(row.typeClass));
    KfSetNumber(row.validRule->counter, 0);
    if (const std::optional<std::string> message = Raw(column, "KF_ValidMsg")) {
        row.validRule->message.Assign(VarExpandText(*message));
    }
}

// An empty justification, like a missing one, is that of the column's type.
int16_t DataJustify(const std::optional<std::string>& raw, KfTypeClass typeClass) {
    // A missing text gives right for a number and left for other classes. A text that is neither
    // "Center" nor "Right" gives left, for numbers too.
    const std::string value = Expanded(raw);
    if (StrTrim(value).empty()) return typeClass == KfTypeClass::Number ? kRight : kLeft;
    if (StrEqualNoCase(value, "Center")) return kCenter;
    return StrEqualNoCase(value, "Right") ? kRight : kLeft;
}

// Unlike the data, a heading is centered unless the attribute says left or right, whatever the
// column's type.
int16_t HeadingJustify(const std::optional<std::string>& raw) {
    const std::string value = Expanded(raw);
    if (raw && StrEqualNoCase(value, "Right")) return kRight;
    if (raw && StrEqualNoCase(value, "Left")) return kLeft;
    return kCenter;
}

// ---- Replacing one row

const Text& QuestionOf(KfRowKind kind) {
    // Indexed by the enumerator's value, so the order here must be that of KfRowKind, and a new
    // kind needs its question at the matching place.
    static constexpr const Text* kQuestions[] = {&text::kKfAskReplaceTable, &text::kKfAskReplaceColumn,
                                                 &text::kKfAskReplaceFormat, &text::kKfAskReplaceValidRule,
                                                 &text::kKfAskReplaceEditStyle};
    return *kQuestions[static_cast<std::size_t>(kind)];
}

// Whether the catalog's differing row is to be replaced; a Cancel sets the generation's flag.
bool MayReplace(KfCatGeneration& generation, KfRowKind kind) {
    // The answers for all are kept per kind: "yes to all" for formats still lets the first
    // differing rule be asked about. They are not cleared when a run starts, so they hold as long
    // as the caller keeps the same answers.
    const auto index = static_cast<std::size_t>(kind);
    if (generation.answers.yesToAll[index]) return true;
    if (generation.answers.noToAll[index]) return false;
    switch (generation.prompter.Ask(QuestionOf(kind))) {
        case MergeButton::YesToAll: generation.answers.yesToAll[index] = true; return true;
        case MergeButton::Yes: return true;
        case MergeButton::NoToAll: generation.answers.noToAll[index] = true; return false;
        case MergeButton::No: return false;
        // Returns false like No, so the row at hand stays as it is. The callers look at the flag
        // afterwards to end the run.
        case MergeButton::Cancel: generation.cancelled = true; return false;
    }
    return false;
}

// False when the run is to stop: a statement failed.
template <typename Existing, typename Same, typename Delete, typename Insert>
bool ReplaceRow(KfCatGeneration& generation, KfRowKind kind, const Existing& existing, Same same, Delete remove,
                Insert insert) {
    // The callers fetch the existing row before this call. The failure test must come first, since
    // a failed fetch could otherwise pass for a row that is not there and lead to an insert.
    KfCatSession& session = generation.session;
    if (session.failed) return false;
    if (!existing) return insert();
    // An equal row is settled before MayReplace, so the user is asked about real differences only.
    // A kept row counts as success. The callbacks that use the existing row run only past the test
    // above, so they may dereference it.
    if (same() || !MayReplace(generation, kind)) return !session.failed;
    // A replacement is a delete followed by an insert; when the delete fails the insert is not
    // tried.
    return remove() && insert();
}

bool ExportTable(KfCatGeneration& generation, const PdmTable& table) {
    KfCatSession& session = generation.session;
    // With object ids in use the row takes session.tableId, which ExportTables has looked up for
    // this table just before.
    const std::unique_ptr<KfCatTableRow> row = KfCatBuildTableRow(session, table);
    const std::unique_ptr<KfCatTableRow> existing = KfCatFetchTable(session, table.Code());
    return ReplaceRow(
        generation, KfRowKind::Table, existing, [&] { return KfCatSameTableRow(session, *row, *existing); },
        [&] { return KfCatDeleteTable(session, table.Code()); }, [&] { return KfCatInsertTable(session, *row); });
}

// The statements of a library entry, which is found by its name.
template <typename Row>
struct NamedRowKind {
    KfRowKind kind;
    std::unique_ptr<Row> (*fetch)(KfCatSession&, std::string_view);
    bool (*same)(const KfCatSession&, Row&, Row&);
    bool (*remove)(KfCatSession&, std::string_view);
    bool (*insert)(KfCatSession&, Row&);
};

constexpr NamedRowKind<KfCatFormatRow> kFormatKind{KfRowKind::Format, KfCatFetchFormat, KfCatSameFormatRow,
                                                   KfCatDeleteFormat, KfCatInsertFormat};
constexpr NamedRowKind<KfCatValidRow> kValidRuleKind{KfRowKind::ValidRule, KfCatFetchValidRule, KfCatSameValidRow,
                                                     KfCatDeleteValidRule, KfCatInsertValidRule};

// An entry named by several columns comes here once for each of them, and each time it is compared
// with what the catalog then holds.
template <typename Row>
bool ExportNamedRow(KfCatGeneration& generation, const NamedRowKind<Row>& kind, Row& row) {
    KfCatSession& session = generation.session;
    const std::string name(row.name.View());
    const std::unique_ptr<Row> existing = kind.fetch(session, name);
    return ReplaceRow(
        generation, kind.kind, existing, [&] { return kind.same(session, row, *existing); },
        [&] { return kind.remove(session, name); }, [&] { return kind.insert(session, row); });
}

// A Cancel in the column's own format or rule still lets the column's row be handled; the run stops after it.
bool ExportColumn(KfCatGeneration& generation, PdmColumn& column) {
    KfCatSession& session = generation.session;
    const std::unique_ptr<KfCatColumnRow> row = KfCatBuildColumnRow(session, column);
    // KfCatBuildColumnRow leaves both ids null; they are filled here from the lookups that
    // ExportTables and ExportColumns made for this very column.
    if (session.objectIds) {
        KfSetNumber(row->tableId, session.tableId);
        KfSetNumber(row->columnId, session.columnId);
    }
    const bool cancelledBefore = generation.cancelled;
    // The edition writes its libraries instead, after the tables.
    if (!SysIsKfEdition()) {
        // False here means a failed statement. An entry that the user declined or cancelled
        // returns true, so the rule and the column's row still get their turn.
        if (row->format && !ExportNamedRow(generation, kFormatKind, *row->format)) return false;
        if (row->validRule && !ExportNamedRow(generation, kValidRuleKind, *row->validRule)) return false;
    }
    // A Cancel from the two entries above is set aside while the column's row is handled, and
    // joined to the flag again below, where ExportColumns sees it.
    const bool ownCancelled = generation.cancelled && !cancelledBefore;
    generation.cancelled = cancelledBefore;
    const std::string table(row->tableName.View());
    const std::unique_ptr<KfCatColumnRow> existing = KfCatFetchColumn(session, table, column.Code());
    const bool written = ReplaceRow(
        generation, KfRowKind::Column, existing, [&] { return KfCatSameColumnRow(session, *row, *existing); },
        [&] { return KfCatDeleteColumn(session, table, column.Code()); },
        [&] { return KfCatInsertColumn(session, *row); });
    generation.cancelled = generation.cancelled || ownCancelled;
    return written;
}

// False when the run stops.
bool AskToGoOn(KfCatGeneration& generation, const Text& question) {
    // Any answer but Yes counts as a Cancel of the whole run, not as a skip of this one object.
    if (MsgAsk(question, MsgButtons::YesNo) == MsgAnswer::Yes) return true;
    generation.cancelled = true;
    return false;
}

bool ExportColumns(KfCatGeneration& generation, const PdmTable& table) {
    KfCatSession& session = generation.session;
    for (PdmColumn& column : table.Columns()) {
        // The templates of the column's row expand to these variables, so they are set for each
        // column before it is built.
        KfSetColumnVariables(column);
        bool usable = true;
        if (session.objectIds) {
            session.columnId = KfCatGetColumnId(session, session.tableId, column.Code());
            usable = session.columnId != 0;
            // An id of 0 means that the database has no such column, unless the lookup itself
            // failed. The failure is tested first so that the user is not asked to skip a column
            // after an error.
            if (session.failed) return false;
        }
        if (usable && !ExportColumn(generation, column)) return false;
        if (!usable) {
            // Gives the question the table's code to show; the column's code is already set by
            // KfSetColumnVariables.
            VarSetWhole("TblName", std::string(table.Code().view()));
            if (!AskToGoOn(generation, text::kKfAskSkipColumn)) return false;
        }
        // False on a Cancel too: ExportTables passes it up, and KfCatGenerate then leaves the
        // libraries alone.
        if (generation.cancelled) return false;
    }
    return true;
}

bool ExportTables(KfCatGeneration& generation) {
    KfCatSession& session = generation.session;
    for (const PdmTable& table : MdlListObjectsOfClass<PdmTable>(session.model)) {
        // The table row's comment template needs these, and with the columns option off nothing
        // else would set them.
        KfSetTableVariables(table);
        bool usable = true;
        if (session.objectIds) {
            session.tableId = KfCatGetTableId(session, table.Code());
            usable = session.tableId != 0;
            if (session.failed) return false;
        }
        if (!usable) {
            if (!AskToGoOn(generation, text::kKfAskSkipTable)) return false;
            // Without an id neither the table's row nor those of its columns can be written, so
            // the columns are passed over with it.
            continue;
        }
        if (session.exports.tables && !ExportTable(generation, table)) return false;
        // ExportTable returns true on a Cancel, so the flag is tested before the columns are
        // begun.
        if (generation.cancelled) return false;
        if (session.exports.columns && !ExportColumns(generation, table)) return false;
    }
    return true;
}

// ---- The libraries

// A Cancel skips the entry like No; the loop goes on, and the run ends as cancelled.
bool ExportFormats(KfCatGeneration& generation) {
    for (const KfFormat& format : ExaLive(KfLibrariesOf(generation.session.model).formats)) {
        KfCatFormatRow row;
        row.name.Assign(format.name);
        row.text.Assign(format.text);
        KfSetNumber(row.type, format.type);
        KfSetNumber(row.counter, format.counter);
        if (!ExportNamedRow(generation, kFormatKind, row)) return false;
    }
    return true;
}

// Goes the way of ExportFormats, with a message as one more field of the row; a Cancel is handled
// alike.
bool ExportValidRules(KfCatGeneration& generation) {
    for (const KfValidRule& rule : ExaLive(KfLibrariesOf(generation.session.model).validRules)) {
        KfCatValidRow row;
        row.name.Assign(rule.name);
        row.text.Assign(rule.text);
        row.message.Assign(rule.message);
        KfSetNumber(row.type, rule.type);
        KfSetNumber(row.counter, rule.counter);
        if (!ExportNamedRow(generation, kValidRuleKind, row)) return false;
    }
    return true;
}

bool ExportEditStyles(KfCatGeneration& generation) {
    KfCatSession& session = generation.session;
    KfStyleLibraries& libraries = KfLibrariesOf(session.model);
    for (const KfEditStyle& head : KfEditStyles(libraries)) {
        // A style is a list of rows, and it is compared, deleted and inserted as a whole. The user
        // gets one question for the style, not one for each row.
        std::vector<KfCatEditRow> rows = KfCatEditRowsFromLibrary(libraries, head.name);
        if (rows.empty()) continue;
        std::vector<KfCatEditRow> existing = KfCatFetchEditStyle(session, head.name);
        // An empty list means a style that the catalog does not have, but only when the fetch
        // succeeded.
        if (session.failed) return false;
        // The existing rows are a vector and not a pointer, so their presence is passed as a bool.
        const bool written = ReplaceRow(
            generation, KfRowKind::EditStyle, !existing.empty(),
            [&] { return KfCatSameEditRows(session, rows, existing); },
            [&] { return KfCatDeleteEditStyle(session, head.name); },
            [&] { return KfCatInsertEditStyle(session, rows); });
        if (!written) return false;
    }
    return true;
}

bool ExportLibraries(KfCatGeneration& generation) {
    const KfCatExportOptions& exports = generation.session.exports;
    if (exports.formats && !ExportFormats(generation)) return false;
    // True although the run is cancelled: false is kept for failed statements, and KfCatGenerate
    // tests the flag itself. After a Cancel among the formats the rules and edit styles are not
    // begun.
    if (generation.cancelled) return true;
    if (exports.validRules && !ExportValidRules(generation)) return false;
    if (generation.cancelled) return true;
    return !exports.editStyles || ExportEditStyles(generation);
}

// ---- Reverse

void Mark(ObjHeader& object) {
    ObjMarkModified(object);
}

// Null gives an empty text, which SetSize turns into null again. A width of 100 units is 100 / 173
// = 0.578034..., shown as "0.578", and that size gives 100 units again. Rounding comes before the
// last three digits are cut, or the text would be truncated instead of rounded.
std::string SizeText(const OdbShort& units, bool isWidth) {
    if (units.IsNull()) return {};
    // Three decimals, as the attribute dialogs show sizes.
    const std::string sixDecimals = StrFromFloat(std::round(KfCatUnitsToSize(units.value, isWidth) * 1000) / 1000);
    return sixDecimals.substr(0, sixDecimals.size() - 3);
}

// The counterpart of DataJustify and HeadingJustify. Null gives an empty text. Where center has no
// meaning, as for labels, its code reads as "Left", and so does any unknown code.
std::string JustifyText(const OdbShort& code, bool withCenter) {
    if (code.IsNull()) return {};
    if (code.value == kRight) return "Right";
    return withCenter && code.value == kCenter ? "Center" : "Left";
}

bool Differ(const OdbText& a, const OdbText& b) {
    return a.View() != b.View();
}

// Null differs from every number, 0 included, while two nulls are equal whatever their values
// hold.
template <typename Number>
bool Differ(const Number& a, const Number& b) {
    return a.IsNull() != b.IsNull() || (!a.IsNull() && a.value != b.value);
}

// Here g is the row that generation would write for the column now, and c is the catalog's. Only
// differences are stored, so a template that already gives the catalog's text stays a template.
// Since g is not rebuilt on the way, the order counts: when label, heading and comment all come
// from the column's label, the last one that differs decides it.
void ImportColumnRow(PdmColumn& column, KfCatColumnRow& g, KfCatColumnRow& c) {
    if (Differ(g.width, c.width)) KfStoreValue(column, "KF_Width", SizeText(c.width, true));
    if (Differ(g.height, c.height)) KfStoreValue(column, "KF_Height", SizeText(c.height, false));
    if (Differ(g.dataJustify, c.dataJustify)) KfStoreValue(column, "KF_DataJustify", JustifyText(c.dataJustify, true));
    if (Differ(g.label, c.label)) {
        // The trailing colon belongs to the template and not to the label: with "%ColumnLabel%:" a
        // catalog label of "Customer:" makes the column's label "Customer". A text that is empty
        // after trimming, or too long for the label (80) or the name (30), goes to the attribute
        // instead, untrimmed.
        const std::string_view text = KfTrimLabelTemplate(c.label.View());
        if (!text.empty() && g.labelSource == KfSource::Label && text.size() <= 80) {
            column.label = text;
            Mark(column);
        } else if (!text.empty() && g.labelSource == KfSource::Name && text.size() <= 30) {
            ObjSetName(column, text);
            Mark(column);
        } else {
            KfStoreValue(column, "KF_Label", c.label.View());
        }
    }
    if (Differ(g.labelJustify, c.labelJustify)) {
        KfStoreValue(column, "KF_LabelJustify", JustifyText(c.labelJustify, false));
    }
    if (Differ(g.heading, c.heading)) {
        const std::string_view heading = c.heading.View();
        // The column is never renamed from its heading. When the template is %ColumnName%, a
        // differing heading replaces the template in KF_Header.
        if (g.headingSource == KfSource::Label && !heading.empty() && heading.size() <= 80) {
            column.label = heading;
            Mark(column);
        } else {
            KfStoreValue(column, "KF_Header", heading);
        }
    }
    if (Differ(g.headingJustify, c.headingJustify)) {
        KfStoreValue(column, "KF_HeaderJustify", JustifyText(c.headingJustify, true));
    }
    if (Differ(g.bitmap, c.bitmap)) KfStoreValue(column, "KF_BitMap", c.bitmap.View() == "Y" ? "TRUE" : "FALSE");
    // Each case code sets its own check and clears the other, so that the next generation writes what was read.
    const int16_t textCase = c.textCase.ValueOrZero();
    if ((textCase == kUpperCase || textCase == kLowerCase) && (column.Checks().upperCase != (textCase == kUpperCase) ||
                                                               column.Checks().lowerCase != (textCase == kLowerCase))) {
        column.EditChecks().upperCase = textCase == kUpperCase;
        column.EditChecks().lowerCase = textCase == kLowerCase;
        Mark(column);
    }
    if (Differ(g.formatName, c.formatName)) KfStoreValue(column, "KF_FormatCode", c.formatName.View());
    // c.format is there only when the row names a format and it was found. It is also taken when
    // the model gives no format at all. A format of more than 20 characters does not go into the
    // column's checks but into KF_FormatText.
    if (c.format && (!g.format || Differ(g.format->text, c.format->text))) {
        const std::string_view text = c.format->text.View();
        if (g.formatSource == KfSource::Format && text.size() <= 20) {
            column.EditChecks().format = text;
            Mark(column);
        } else {
            KfStoreValue(column, "KF_FormatText", text);
        }
    }
    if (Differ(g.validName, c.validName)) KfStoreValue(column, "KF_ValidCode", c.validName.View());
    if (c.validRule && (!g.validRule || Differ(g.validRule->text, c.validRule->text))) {
        // The client rule takes the text whole, without a length limit like that of the format.
        if (g.validSource == KfSource::Rule) {
            column.EditChecks().clientRule = MemBlock(c.validRule->text.View());
            Mark(column);
        } else {
            KfStoreValue(column, "KF_ValidText", c.validRule->text.View());
        }
    }
    // Compared apart from the rule's text, so that a changed message alone is taken over too.
    if (c.validRule && (!g.validRule || Differ(g.validRule->message, c.validRule->message))) {
        KfStoreValue(column, "KF_ValidMsg", c.validRule->message.View());
    }
    if (Differ(g.editName, c.editName)) KfStoreValue(column, "KF_EditCode", c.editName.View());
    // A value of more than 30 characters is left out altogether, whether it would go to the check
    // or to the attribute.
    if (Differ(g.initialValue, c.initialValue) && c.initialValue.View().size() <= 30) {
        if (g.initialValueSource == KfSource::DefaultValue) {
            column.EditChecks().defaultValue = c.initialValue.View();
            Mark(column);
        } else {
            KfStoreValue(column, "KF_InitValue", c.initialValue.View());
        }
    }
    if (Differ(g.comment, c.comment)) {
        const std::string_view comment = c.comment.View();
        if (g.commentSource == KfSource::Label && comment.size() <= 80) {
            column.label = comment;
            Mark(column);
        } else if (g.commentSource == KfSource::Name && comment.size() <= 30) {
            ObjSetName(column, comment);
            Mark(column);
        } else {
            KfStoreValue(column, "KF_Comment", comment);
        }
    }
}

// Builds the model's own row for comparison, so the table's variables must be set already. Fonts
// are not compared: each one with a face is stored. Only the comment is weighed against the
// model's.
void ImportTableRow(const KfCatSession& session, PdmTable& table, KfCatTableRow& c) {
    const std::unique_ptr<KfCatTableRow> g = KfCatBuildTableRow(session, table);
    constexpr std::pair<KfCatFont KfCatTableRow::*, std::string_view> kFonts[] = {
        {&KfCatTableRow::dataFont, "KF_DataFont"},
        {&KfCatTableRow::headingFont, "KF_HeaderFont"},
        {&KfCatTableRow::labelFont, "KF_LabelFont"}};
    for (const auto& [member, name] : kFonts) {
        const KfCatFont& font = c.*member;
        if (font.face.View().empty()) continue;
        FntStyles styles;
        // 700 is the weight that SetFont writes for bold; other weights read as not bold.
        if (font.weight.ValueOrZero() == 700) styles.Set(FntStyle::Bold);
        if (font.italic.View() == "Y") styles.Set(FntStyle::Italic);
        if (font.underline.View() == "Y") styles.Set(FntStyle::Underline);
        // The stored text has a style part in every case, so a font without styles names the
        // normal one.
        if (styles.IsEmpty()) styles = FntStyle::Normal;
        // Puts together what FntParseSpec reads: face, size, styles. A face Arial with a height of
        // -10 starts as "Arial,10,".
        KfStoreValue(
            table, name,
            StrCat(font.face.View(), ",", StrFromLong(-font.height.ValueOrZero()), ",", FntFormatStyles(styles)));
    }
    if (!Differ(g->comment, c.comment)) return;
    const std::string_view comment = c.comment.View();
    if (g->commentSource == KfSource::Label && comment.size() <= 80) {
        table.label = comment;
        Mark(table);
    } else if (g->commentSource == KfSource::Name && comment.size() <= 30) {
        ObjSetName(table, comment);
        Mark(table);
    } else {
        KfStoreValue(table, "KF_Comment", comment);
    }
}

bool ImportColumns(KfCatSession& session, PdmTable& table) {
    std::unordered_map<std::string, PdmColumn*> byCode;
    // Codes are matched exactly, upper and lower case included. If two columns share a code, the
    // first keeps it. Catalog rows that match no column are passed over.
    for (PdmColumn& column : table.Columns()) byCode.try_emplace(std::string(column.Code().view()), &column);
    return KfCatForEachColumnOf(session, table.Code(), [&](KfCatColumnRow& c) {
        const auto found = byCode.find(std::string(c.columnName.View()));
        if (found == byCode.end()) return;
        PdmColumn& column = *found->second;
        // Must precede KfCatBuildColumnRow below, whose templates would otherwise expand to the
        // texts of another column.
        KfSetColumnVariables(column);
        // The row names its format and rule only; their texts are fetched here so that
        // ImportColumnRow can compare them with the model's.
        if (!c.formatName.View().empty()) c.format = KfCatFetchFormat(session, c.formatName.View());
        if (!c.validName.View().empty()) c.validRule = KfCatFetchValidRule(session, c.validName.View());
        // A failed fetch would look like a missing format or rule, so the column is left as it is.
        // KfCatReverse tests the flag after the table and stops.
        if (session.failed) return;
        const std::unique_ptr<KfCatColumnRow> g = KfCatBuildColumnRow(session, column);
        ImportColumnRow(column, *g, c);
    });
}

// A format or rule of the catalog, in the edition's library. One that was made from an object and now differs from
// the catalog's becomes the user's.
template <typename Style, typename Row>
Style& TakeStyle(Style* (*find)(KfStyleLibraries&, std::string_view), Style& (*create)(KfStyleLibraries&),
                 KfStyleLibraries& libraries, Row& row, bool& changed) {
    const std::string_view name = row.name.View();
    const std::string_view text = row.text.View();
    Style* style = find(libraries, name);
    // An entry with the same text, type and counter is returned untouched, and the changed flag
    // stays as it was. Null numbers of the row count as 0, as they are stored below.
    if (style && style->text == text && style->type == row.type.ValueOrZero() &&
        style->counter == row.counter.ValueOrZero()) {
        return *style;
    }
    changed = true;
    if (!style) style = &create(libraries);
    // Must come before the text is assigned, since it compares the old text with the new. A
    // difference in type or counter alone leaves the generator as it is.
    if (style->generator != 0 && style->text != text) style->generator = 0;
    style->name = name;
    style->text = text;
    style->type = row.type.ValueOrZero();
    style->counter = row.counter.ValueOrZero();
    KfSetModified(*style, true);
    return *style;
}

// Null and 0 count as equal here, unlike in Differ: the library has no nulls and stores 0 for
// them. Otherwise a style with a null in the catalog would be replaced at every import.
bool SameEditRow(KfCatEditRow& a, KfCatEditRow& b) {
    return a.name.View() == b.name.View() && a.text.View() == b.text.View() && a.work.View() == b.work.View() &&
           a.type.ValueOrZero() == b.type.ValueOrZero() && a.counter.ValueOrZero() == b.counter.ValueOrZero() &&
           a.sequence.ValueOrZero() == b.sequence.ValueOrZero() && a.flag.ValueOrZero() == b.flag.ValueOrZero();
}

// The catalog's rows of one style replace the library's, unless they are the same. True when they were not.
bool TakeEditStyle(KfStyleLibraries& libraries, std::vector<KfCatEditRow>& rows) {
    // The rows must not be empty, and all belong to the style of the first one. The comparison
    // goes row by row in sequence, so another order or another number of rows also counts as a
    // difference.
    const std::string name(rows.front().name.View());
    std::vector<KfCatEditRow> held = KfCatEditRowsFromLibrary(libraries, name);
    if (std::ranges::equal(rows, held, SameEditRow)) return false;
    // The old rows go first, or the style would have two rows for the same sequence number.
    KfDeleteEditStyle(libraries, name);
    for (const KfCatEditRow& row : rows) {
        KfEditStyle& style = KfCreateEditStyle(libraries);
        style.name = row.name.View();
        style.text = row.text.View();
        style.reserved = row.work.View();
        style.type = row.type.ValueOrZero();
        style.counter = row.counter.ValueOrZero();
        style.sequence = row.sequence.ValueOrZero();
        style.flag = static_cast<uint32_t>(row.flag.ValueOrZero());
        KfSetModified(style, true);
    }
    return true;
}

// The tool's libraries become constants named after their entries, and in the edition entries of the model's
// libraries. A failed listing is reported, and the run goes on but ends as failed.
bool ImportLibraries(KfCatSession& session, ExaAttributeSet& set) {
    const bool edition = SysIsKfEdition();
    KfStyleLibraries& libraries = set.styles;
    bool listed = true;
    bool changed = false;
    if (session.imports.formats) {
        // The listing stands left of the && so that it runs whatever came before. With listed in
        // front, one failed listing would skip the ones after it.
        listed = KfCatForEachFormat(session,
                                    [&](KfCatFormatRow& row) {
                                        KfSetConstantValue(set, row.name.View(), row.name.View(), kKfFormatType);
                                        if (!edition) return;
                                        TakeStyle(KfFindFormat, KfCreateFormat, libraries, row, changed);
                                    }) &&
                 listed;
    }
    if (session.imports.validRules) {
        listed = KfCatForEachValidRule(session,
                                       [&](KfCatValidRow& row) {
                                           KfSetConstantValue(set, row.name.View(), row.name.View(), kKfValidType);
                                           if (!edition) return;
                                           KfValidRule& rule =
                                               TakeStyle(KfFindValidRule, KfCreateValidRule, libraries, row, changed);
                                           // TakeStyle handles the fields that formats and rules
                                           // share; the message belongs to rules alone, so it is
                                           // compared and stored here.
                                           if (rule.message == row.message.View()) return;
                                           rule.message = row.message.View();
                                           KfSetModified(rule, true);
                                           changed = true;
                                       }) &&
                 listed;
    }
    if (session.imports.editStyles) {
        std::vector<KfCatEditRow> style;
        // Hands over the rows gathered so far as one style. The call stands left of the || so that
        // a style is taken even when an earlier one has already set the flag.
        const auto takeStyle = [&] {
            if (!style.empty() && edition) changed = TakeEditStyle(libraries, style) || changed;
            style.clear();
        };
        listed = KfCatForEachEditRow(session,
                                     [&](KfCatEditRow& row) {
                                         // Sequence 1 begins a new style and closes the one
                                         // before: rows numbered 1, 2, 3, 1, 2 make a style of
                                         // three rows and one of two. This relies on the listing
                                         // giving a style's rows together, the first one leading.
                                         if (row.sequence.ValueOrZero() == 1) {
                                             takeStyle();
                                             KfSetConstantValue(set, row.name.View(), row.name.View(), kKfEditType);
                                         }
                                         // Added after takeStyle, which empties the list; the
                                         // other way round a first row would end up in the style
                                         // before it.
                                         style.push_back(row);
                                     }) &&
                 listed;
        // No further row closes the last style, so it is taken after the listing.
        takeStyle();
    }
    if (changed) ExaSetModelModified(set);
    return listed;
}

}  // namespace

// Reads sequence 1, 2 and so on and stops at the first number that is missing: of rows 1, 2 and 4
// it returns two. An unknown name gives an empty list. Export and import both compare through
// these rows.
std::vector<KfCatEditRow> KfCatEditRowsFromLibrary(KfStyleLibraries& libraries, std::string_view name) {
    std::vector<KfCatEditRow> rows;
    for (int16_t sequence = 1; const KfEditStyle* style = KfFindEditStyleRow(libraries, name, sequence); ++sequence) {
        KfCatEditRow& row = rows.emplace_back();
        row.name.Assign(style->name);
        row.text.Assign(style->text);
        row.work.Assign(style->reserved);
        KfSetNumber(row.type, style->type);
        KfSetNumber(row.counter, style->counter);
        KfSetNumber(row.sequence, style->sequence);
        KfSetNumber(row.flag, style->flag);
    }
    return rows;
}

// The values stay until the next call, so a template expanded without setting them gets the
// previous table's texts.
void KfSetTableVariables(const PdmTable& table) {
    VarSetWhole("TableCode", std::string(table.Code().view()));
    VarSetWhole("TableName", std::string(table.Name().view()));
    VarSetWhole("TableLabel", std::string(table.label.view()));
}

void KfSetColumnVariables(const PdmColumn& column) {
    // Sets the table's variables too, since a column's template may name them. A column without a
    // table leaves them unchanged.
    if (const PdmTable* table = column.Table()) KfSetTableVariables(*table);
    VarSetWhole("ColumnCode", std::string(column.Code().view()));
    VarSetWhole("ColumnName", std::string(column.Name().view()));
    VarSetWhole("ColumnLabel", std::string(column.label.view()));
    const PdmDomain* domain = column.LiveDomain();
    // Set even without a domain; otherwise the code of an earlier column's domain would remain.
    VarSetWhole("DomainCode", domain ? std::string(domain->Code().view()) : std::string());
}

// Adding 0.5 before the cut rounds a positive size to the nearest unit: a width of 1 gives 173, a
// height of 2 gives 302.8 + 0.5, cut to 303.
int16_t KfSizeToCatUnits(double value, bool isWidth) {
    return static_cast<int16_t>(std::trunc(value * (isWidth ? kWidthUnits : kHeightUnits) + 0.5));
}

double KfCatUnitsToSize(int32_t value, bool isWidth) {
    return value / (isWidth ? kWidthUnits : kHeightUnits);
}

// Cuts spaces and colons at the end only: "Name : " gives "Name", and a text of nothing else gives
// an empty one. The result points into the argument, which must outlive it.
std::string_view KfTrimLabelTemplate(std::string_view text) {
    const std::size_t end = text.find_last_not_of(" :");
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// KfSetTableVariables must have been called for this table. The templates are kept beside the
// expanded texts because the source can be told only from the template.
std::unique_ptr<KfCatTableRow> KfCatBuildTableRow(const KfCatSession& session, const PdmTable& table) {
    auto row = std::make_unique<KfCatTableRow>();
    row->tableName.Assign(table.Code());
    row->owner.Assign(session.connection.server.reportedUser);
    SetFont(row->dataFont, Raw(table, "KF_DataFont"));
    SetFont(row->headingFont, Raw(table, "KF_HeaderFont"));
    SetFont(row->labelFont, Raw(table, "KF_LabelFont"));
    const std::optional<std::string> comment = Raw(table, "KF_Comment");
    row->comment.Assign(Expanded(comment));
    row->commentSource = SourceOf(comment, {{"%TableLabel%", KfSource::Label}, {"%TableName%", KfSource::Name}});
    if (session.objectIds) {
        KfSetNumber(row->tableId, session.tableId);
    } else {
        SetNull(row->tableId);
    }
    return row;
}

// KfSetColumnVariables must have been called for this column. The variables Format, MinMax and
// DefaultValue are set on the way, each before the template that may use it.
std::unique_ptr<KfCatColumnRow> KfCatBuildColumnRow(const KfCatSession& session, PdmColumn& column) {
    auto row = std::make_unique<KfCatColumnRow>();
    const PdmTable* table = column.Table();
    row->tableName.Assign(table ? table->Code().view() : std::string_view());
    row->columnName.Assign(column.Code());
    row->owner.Assign(session.connection.server.reportedUser);
    // Comes early because the default justification and the quoting of rule bounds depend on the
    // class, and the format and rule rows store it.
    row->typeClass = KfClassifyDataType(PdmDefinitionOf(column), column.dataType);
    SetNull(row->tableId);
    SetNull(row->columnId);
    SetSize(row->width, Raw(column, "KF_Width"), true);
    SetSize(row->height, Raw(column, "KF_Height"), false);
    KfSetNumber(row->dataJustify, DataJustify(Raw(column, "KF_DataJustify"), row->typeClass));

    const std::optional<std::string> label = Raw(column, "KF_Label");
    row->label.Assign(Expanded(label));
    if (label) {
        // Only the template is trimmed, so "%ColumnLabel%:" still counts as coming from the label,
        // while the row's label keeps its colon. ImportColumnRow trims the catalog's label in the
        // same way.
        row->labelSource = SourceOf(std::string(KfTrimLabelTemplate(*label)),
                                    {{"%ColumnName%", KfSource::Name}, {"%ColumnLabel%", KfSource::Label}});
    }
    KfSetNumber(row->labelJustify, StrEqualNoCase(Expanded(Raw(column, "KF_LabelJustify")), "Right") ? kRight : kLeft);
    const std::optional<std::string> heading = Raw(column, "KF_Header");
    row->heading.Assign(Expanded(heading));
    row->headingSource = SourceOf(heading, {{"%ColumnName%", KfSource::Name}, {"%ColumnLabel%", KfSource::Label}});
    KfSetNumber(row->headingJustify, HeadingJustify(Raw(column, "KF_HeaderJustify")));
    // Compared with exactly "TRUE", without expanding variables; a missing attribute gives "N".
    row->bitmap.Assign(Raw(column, "KF_BitMap") == "TRUE" ? "Y" : "N");
    // When both checks are set, upper case wins.
    KfSetNumber(row->textCase, column.Checks().upperCase   ? kUpperCase
                               : column.Checks().lowerCase ? kLowerCase
                                                           : kAnyCase);

    row->formatName.Assign(Expanded(Raw(column, "KF_FormatCode")));
    // Reads the format name assigned just above; the rule row below likewise needs its name first.
    BuildFormatRow(*row, column);
    row->validName.Assign(Expanded(Raw(column, "KF_ValidCode")));
    BuildValidRow(*row, column);
    row->editName.Assign(Expanded(Raw(column, "KF_EditCode")));

    VarSetWhole("DefaultValue", std::string(column.Checks().defaultValue.view()));
    const std::optional<std::string> initial = Raw(column, "KF_InitValue");
    row->initialValue.Assign(Expanded(initial));
    row->initialValueSource = SourceOf(initial, {{"%DefaultValue%", KfSource::DefaultValue}});
    const std::optional<std::string> comment = Raw(column, "KF_Comment");
    row->comment.Assign(Expanded(comment));
    row->commentSource = SourceOf(comment, {{"%ColumnLabel%", KfSource::Label}, {"%ColumnName%", KfSource::Name}});
    return row;
}

bool KfCatGenerate(KfCatGeneration& generation) {
    generation.cancelled = false;
    KfCatSession& session = generation.session;
    if (!KfCatStartRun(session)) return false;
    const bool wysiwyg = FntIsWysiwyg();
    FntSetWysiwyg(false);
    // Puts the font setting back on every way out, a failure or a Cancel included.
    const ScopeExit restore([&] { FntSetWysiwyg(wysiwyg); });
    // The tables come before the libraries, and each step runs only if the one before neither
    // failed nor was cancelled. A cancelled run returns false like a failed one, so
    // KfRunInTransaction rolls it back.
    return ExportTables(generation) && !generation.cancelled && ExportLibraries(generation) && !generation.cancelled &&
           !session.failed;
}

// Runs the work and commits when it returns true; a false result or a failed commit leads to a
// rollback. Without transaction support the auto-commit mode is not touched, but commit and
// rollback are still called.
bool KfRunInTransaction(OdbConnection& connection, const std::function<bool()>& work) {
    const bool transactional = OdbSupportsTransactions(connection);
    if (transactional && !OdbSetAutoCommit(connection, false)) {
        OdbReportError(connection);
        return false;
    }
    bool succeeded = work();
    if (succeeded && !OdbCommit(connection)) {
        OdbReportError(connection);
        succeeded = false;
    }
    if (!succeeded) OdbRollback(connection);
    // Comes after the commit or rollback, because in ODBC switching auto-commit on commits a
    // transaction that is still open. A failure here is reported but does not change the result,
    // as the work is already settled.
    if (transactional && !OdbSetAutoCommit(connection, true)) OdbReportError(connection);
    return succeeded;
}

bool KfCatRunGeneration(KfCatGeneration& generation) {
    KfCatSession& session = generation.session;
    // A Cancel ends here as well, with the same message as a failure.
    if (!KfRunInTransaction(session.connection, [&] { return KfCatGenerate(generation); })) {
        MsgError(text::kKfNotGenerated);
        return false;
    }
    MsgInfo(text::kKfGenerated);
    // The owner and the options become the next defaults only after a run that succeeded.
    XlkIniWriteString(kKfIniSection, "CatalogOwner", session.owner);
    KfWriteExportOptions(session.exports);
    XlkIniWriteBool(kKfIniSection, "QryCaseSens", session.caseSensitive);
    return true;
}

bool KfCatReverse(KfCatSession& session) {
    ExaAttributeSet* set = session.model.attributes.get();
    // Without an attribute set there is nowhere to store the values, so the import fails before it
    // touches the catalog.
    if (!set || !KfCatStartRun(session)) return false;
    const bool listed = ImportLibraries(session, *set);
    // A library listing that failed must not stop the tables, whose loop tests this flag. The
    // failure is remembered in listed, which is the result at the end.
    session.failed = false;
    if (!session.imports.attributes) return listed;
    const bool wysiwyg = FntIsWysiwyg();
    FntSetWysiwyg(false);
    const ScopeExit restore([&] { FntSetWysiwyg(wysiwyg); });
    for (PdmTable& table : MdlListObjectsOfClass<PdmTable>(session.model)) {
        KfSetTableVariables(table);
        // A table without a catalog row still gets its columns imported, since these have rows of
        // their own.
        if (std::unique_ptr<KfCatTableRow> row = KfCatFetchTable(session, table.Code())) {
            ImportTableRow(session, table, *row);
        }
        // Tested before the columns, as a missing table row may be a failed fetch, and again after
        // them, since a fetch made inside the listing sets only the flag.
        if (session.failed || !ImportColumns(session, table) || session.failed) return false;
    }
    return listed;
}

bool KfCatRunReverse(KfCatSession& session) {
    const KfCatImportOptions& options = session.imports;
    // With nothing chosen no import runs and no message appears, but the choices are still saved
    // and the result is true.
    if (options.attributes || options.formats || options.validRules || options.editStyles) {
        if (!KfCatReverse(session)) {
            MsgError(text::kKfNotImported);
            return false;
        }
        MsgInfo(text::kKfImported);
    }
    KfWriteImportOptions(options);
    XlkIniWriteString(kKfIniSection, "CatalogOwner", session.owner);
    XlkIniWriteBool(kKfIniSection, "QryCaseSens", session.caseSensitive);
    return true;
}

}  // namespace qv
