/*
 * Shows the stored formats and validation rules of a model as editable rows and writes edited rows
 * back, keeping the domains and columns that refer to them in step. References are by style name,
 * and objects may also hold copies of a style's text and message, so a change to a style has to
 * reach those values too. Apply does this for both kinds: it notes the old and new state of every
 * affected style, rewrites the references, and then stores, creates and deletes the styles. Rows
 * find their style by id, so a name can change freely in between.
 */
#include "engine/devtool/style_rows.h"

#include <algorithm>
#include <map>

#include "engine/core/strings.h"
#include "engine/pdm/attributes.h"

namespace qv {
namespace {

// Type classes are numbered consecutively from here, in the order of kKfTypeClassNames.
constexpr int16_t kFirstTypeClass = 80;

// What one kind of style keeps in the objects that name it.
struct StyleAttributes {
    // The attribute whose values hold the name of the style; the other two hold the object's
    // copies of its text and message.
    std::string_view code;
    std::string_view text;
    std::string_view message;  // Empty for formats.
};

constexpr StyleAttributes kFormatAttributes{"KF_FormatCode", "KF_FormatText", {}};
constexpr StyleAttributes kValidAttributes{"KF_ValidCode", "KF_ValidText", "KF_ValidMsg"};

// What a stored style becomes: another name, text and message, or nothing when it is deleted.
struct Change {
    std::string name;
    std::string oldText;
    std::string text;
    std::string oldMessage;
    std::string message;
};

using Changes = std::map<std::string, Change, std::less<>>;  // By the name stored before.

template <typename Style>
Style* FindById(std::list<Style>& styles, int32_t id) {
    // A row with id 0 has no stored style yet, so it must not match one.
    if (id == 0) return nullptr;
    for (Style& style : ExaLive(styles)) {
        if (style.id == id) return &style;
    }
    return nullptr;
}

// A text of the object's own that still is the style's old one follows the style. Emptied, it stays the object's.
void FollowText(ExaAttributeSet& set, const ObjHeader& object, std::string_view name, std::string_view before,
                std::string_view after) {
    // An empty attribute name stands for a kind that has no such attribute, as with the message of
    // formats. Equal texts stop here too, so that a value is not marked modified for nothing.
    ExaAttribute* definition = name.empty() || before == after ? nullptr : ExaFindDef(set, object.Class().id, name);
    ExaValue* value = definition ? definition->values.Find(object) : nullptr;
    if (!value || value->IsDeleted() || value->text != before) return;
    value->text = after;
    value->state.Set(ExaState::Modified);
}

// Does for the default of a definition what FollowText does for the value of one object: a default
// that differs from the old text is left alone.
void FollowDefault(ExaAttributeSet& set, int32_t objectType, std::string_view name, std::string_view before,
                   std::string_view after) {
    ExaAttribute* definition = name.empty() ? nullptr : ExaFindDef(set, objectType, name);
    if (!definition || before == after || definition->defaultValue != before) return;
    definition->defaultValue = after;
    definition->state.Set(ExaState::Modified);
}

// In domains, then columns: each value of the code attribute, and its definition's default, that names a changed
// style is rewritten once, with the object's texts.
void RewriteReferences(PdmModel& model, const StyleAttributes& attributes, const Changes& changes) {
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    for (const int32_t objectType : {PdmDomain::kClass.id, PdmColumn::kClass.id}) {
        ExaAttribute* definition = ExaFindDef(set, objectType, attributes.code);
        if (!definition) continue;
        if (const auto change = changes.find(definition->defaultValue.view()); change != changes.end()) {
            FollowDefault(set, objectType, attributes.text, change->second.oldText, change->second.text);
            FollowDefault(set, objectType, attributes.message, change->second.oldMessage, change->second.message);
            definition->defaultValue = change->second.name;
            definition->state.Set(ExaState::Modified);
        }
        // Each value is looked up once, by the name it held before, so names can be exchanged:
        // with A renamed to B and B to A, a value A becomes B and is not turned back. For a
        // deleted style the new name is empty, which clears the reference.
        for (ExaValue& value : ExaLive(definition->values.All())) {
            const auto change = changes.find(value.text.view());
            const ObjHeader* object = value.object.Get();
            if (change == changes.end() || !object) continue;
            FollowText(set, *object, attributes.text, change->second.oldText, change->second.text);
            FollowText(set, *object, attributes.message, change->second.oldMessage, change->second.message);
            value.text = change->second.name;
            value.state.Set(ExaState::Modified);
        }
    }
}

// The style argument only selects the overload: a format keeps its text exactly, since blanks in
// it may matter, while runs of blanks in a rule are squeezed.
std::string StoredText(const KfFormat&, std::string_view text) {
    return std::string(text);
}

std::string StoredText(const KfValidRule&, std::string_view text) {
    return StrSqueezeBlanks(text);
}

void TakeMessage(KfFormat&, std::string_view) {}
void TakeMessage(KfValidRule& rule, std::string_view message) {
    rule.message = message;
}

std::string MessageOf(const KfFormat&) {
    return {};
}
std::string MessageOf(const KfValidRule& rule) {
    return std::string(rule.message.view());
}

template <typename Style>
std::vector<KfStyleRow> RowsOf(const std::list<Style>& styles) {
    std::vector<KfStyleRow> rows;
    for (const Style& style : ExaLive(styles)) {
        rows.push_back({style.id, std::string(style.name.view()), std::string(KfTypeClassName(style.type)),
                        std::string(style.text.view()), MessageOf(style)});
    }
    return rows;
}

// An empty stored name is no reference: a style made elsewhere may not have one yet.
template <typename Style>
void NoteChange(Changes& changes, const Style& style, const Change& change) {
    if (style.name.empty()) return;
    // emplace keeps the first entry, so when two styles share a name, the one noted first decides
    // what the references become.
    changes.emplace(style.name.view(), change);
}

template <typename Style>
void Apply(PdmModel& model, std::list<Style>& styles, const StyleAttributes& attributes,
           std::span<const KfStyleRow> rows, std::span<const KfStyleRow> removed, Style& (*create)(KfStyleLibraries&),
           void (*remove)(KfStyleLibraries&, Style&), void (*checkOrigin)(PdmModel&, Style&),
           void (*syncConstants)(ExaAttributeSet&)) {
    ExaAttributeSet& set = ExaCreatePdmSet(model);
    Changes changes;
    // The changes are collected before any style is stored, because the old name, text and message
    // are read from the styles that the later loop overwrites. New rows have no style here and so
    // no references to rewrite.
    for (const KfStyleRow& row : rows) {
        const Style* style = FindById(styles, row.id);
        if (!row.changed || !style) continue;
        // The new text is noted in the form in which it will be stored; otherwise a rule retyped
        // with extra blanks would look changed.
        NoteChange(
            changes, *style,
            {row.name, std::string(style->text.view()), StoredText(*style, row.text), MessageOf(*style), row.message});
    }
    for (const KfStyleRow& row : removed) {
        if (const Style* style = FindById(styles, row.id)) {
            NoteChange(changes, *style, {"", std::string(style->text.view()), "", MessageOf(*style), ""});
        }
    }
    // Drops styles whose name, text and message stay the same, such as one with only a new type,
    // so that their users are not marked modified. A deleted style is never dropped, as its new
    // name is empty and its old one is not.
    std::erase_if(changes, [](const auto& change) {
        const Change& to = change.second;
        return change.first == to.name && to.oldText == to.text && to.oldMessage == to.message;
    });
    RewriteReferences(model, attributes, changes);

    bool stored = false;
    for (const KfStyleRow& row : rows) {
        if (!row.changed) continue;
        Style* style = FindById(styles, row.id);
        // A changed row without a live style gets a new one. The list keeps its elements in place,
        // so the pointer stays good while others are added.
        if (!style) style = &create(set.styles);
        style->name = row.name;
        style->type = KfTypeClassNamed(row.type);
        style->text = StoredText(*style, row.text);
        TakeMessage(*style, row.message);
        // The check comes after the name, type, text and message are set, so it sees the style as
        // edited.
        checkOrigin(model, *style);
        KfSetModified(*style, true);
        stored = true;
    }
    for (const KfStyleRow& row : removed) {
        if (Style* style = FindById(styles, row.id)) {
            remove(set.styles, *style);
            stored = true;
        }
    }
    // The constants are brought in line even when no row was stored; the model is marked modified
    // only when a style was stored or deleted.
    syncConstants(set);
    if (stored) ExaSetModelModified(set);
}

}  // namespace

std::string_view KfTypeClassName(int16_t typeClass) {
    // Type class 80 gives index 0. A number below it, such as 79 with index -1, or one past the
    // last name falls back to the first name, so a row always has a name to show.
    const int index = typeClass - kFirstTypeClass;
    return index >= 0 && index < static_cast<int>(kKfTypeClassNames.size()) ? kKfTypeClassNames[index]
                                                                            : kKfTypeClassNames[0];
}

int16_t KfTypeClassNamed(std::string_view name) {
    for (std::size_t index = 0; index < kKfTypeClassNames.size(); ++index) {
        if (StrEqualNoCase(kKfTypeClassNames[index], name)) return static_cast<int16_t>(kFirstTypeClass + index);
    }
    // An unknown name gives the first type class, matching the fallback of KfTypeClassName.
    return kFirstTypeClass;
}

std::vector<KfStyleRow> KfFormatRows(PdmModel& model) {
    return RowsOf(ExaCreatePdmSet(model).styles.formats);
}

std::vector<KfStyleRow> KfValidRuleRows(PdmModel& model) {
    return RowsOf(ExaCreatePdmSet(model).styles.validRules);
}

// Fills whichever of name and text is empty from the other and returns whether it did; with both
// filled or both empty the row stays as it is. The name is cut to its capacity, whereas the text
// takes the whole name. The row's changed flag is not touched, and Apply skips rows without it.
bool KfCompleteFormatRow(KfStyleRow& row) {
    if (row.name.empty() && !row.text.empty()) {
        row.name = StrTruncate(row.text, NameText::kCapacity);
        return true;
    }
    if (row.text.empty() && !row.name.empty()) {
        row.text = row.name;
        return true;
    }
    return false;
}

// The two kinds differ only in what is passed to Apply: their list, their attribute names and
// their own functions to create, delete, check and synchronise.
void KfApplyFormatRows(PdmModel& model, std::span<const KfStyleRow> rows, std::span<const KfStyleRow> removed) {
    Apply<KfFormat>(model, ExaCreatePdmSet(model).styles.formats, kFormatAttributes, rows, removed, KfCreateFormat,
                    KfDeleteFormat, KfCheckFormatOrigin, KfSyncFormatConstants);
}

void KfApplyValidRuleRows(PdmModel& model, std::span<const KfStyleRow> rows, std::span<const KfStyleRow> removed) {
    Apply<KfValidRule>(model, ExaCreatePdmSet(model).styles.validRules, kValidAttributes, rows, removed,
                       KfCreateValidRule, KfDeleteValidRule, KfCheckValidRuleOrigin, KfSyncValidRuleConstants);
}

std::vector<KfStyleUser> KfListStyleUsers(PdmModel& model, std::string_view attrName, std::string_view styleName,
                                          bool byName) {
    const ExaAttributeSet& set = ExaCreatePdmSet(model);
    const auto shown = [byName](const ObjHeader& object) {
        return std::string(byName ? object.Name().view() : object.Code().view());
    };
    // The comparison is exact, so a name that differs only in case is not a use of the style.
    const auto names = [&](const ObjHeader& object) {
        return ExaGetValueText(set, object, attrName, ExaExpand::Yes) == styleName;
    };
    std::vector<KfStyleUser> users;
    for (const PdmDomain& domain : MdlListOfClass<PdmDomain>(model)) {
        if (names(domain)) users.push_back({std::string(domain.Class().name.wording), shown(domain)});
    }
    for (const PdmColumn& column : MdlListOfClass<PdmColumn>(model)) {
        if (!names(column)) continue;
        // A column is shown behind its table, both by name or both by code; without a table only
        // the dot stands before it.
        const PdmTable* table = column.Table();
        users.push_back({std::string(column.Class().name.wording),
                         StrCat(table ? shown(*table) : std::string(), ".", shown(column))});
    }
    return users;
}

}  // namespace qv
