/*
 * Keeps a tree of option rows in step with an object's option text: a template becomes rows,
 * stored text is read into them, user input changes them, and the text is built again from them. A
 * newly opened editor has to be loaded before its rows reflect an object. An edit sets one row,
 * then propagates its mark. The model's tablespaces and storages supply proposed values, drop-down
 * lists and, for composites, whole sets of options.
 */
#include "engine/pdm/option_editing.h"

#include "engine/core/strings.h"

namespace qv {
namespace {

// The model's tablespaces or storages, in model order.
template <typename Space>
std::vector<std::string> CodesOf(const MdlModel& model) {
    std::vector<std::string> codes;
    for (const Space& space : MdlListOfClass<Space>(MdlGetRoot(model))) codes.emplace_back(space.Code().view());
    return codes;
}

// Codes match without regard to case, and the first in model order wins. The result still belongs
// to the model; null means that no code matches.
template <typename Space>
const PdmOptionObject* FindSpace(const MdlModel& model, std::string_view code) {
    const std::string wanted = StrToUpper(code);
    for (const Space& space : MdlListOfClass<Space>(MdlGetRoot(model))) {
        if (StrToUpper(space.Code().view()) == wanted) return &space;
    }
    return nullptr;
}

// The tablespace or storage whose options a composite takes in, when its value names one.
const PdmOptionObject* SpaceNamedBy(const OptRow& row, std::string_view value, const MdlModel& model,
                                    OptChoices choices) {
    if (!row.IsComposite() || value.empty()) return nullptr;
    // A tablespace row is settled here, found or not; storages are not tried after it.
    if (row.flags.Has(OptFlag::Tablespace) && choices.tablespaces) return FindSpace<PdmTablespace>(model, value);
    if (row.flags.Has(OptFlag::Storage) && choices.storages) return FindSpace<PdmStorage>(model, value);
    return nullptr;
}

}  // namespace

OptEditor OptOpenEditor(std::string_view optionTemplate) {
    return {OptBuildOptionTree(optionTemplate), {}};
}

void OptLoadEditor(OptEditor& editor, const MdlModel& model, std::string_view optionTemplate, std::string_view text) {
    // Resets first, so that nothing from an earlier load stays in the rows.
    for (OptRow& row : editor.rows) {
        row.value = OptProposedValue(row, model);
        row.used = false;
    }
    const std::string stored = OptParseOptionText(optionTemplate, text, false);
    editor.otherOptions = StrTrim(OptLoadFormattedText(editor.rows, stored));
    OptPropagateComposites(editor.rows);
}

std::string OptProposedValue(const OptRow& row, const MdlModel& model) {
    if (row.attributes.empty()) return {};
    if (row.flags.Has(OptFlag::Tablespace)) {
        // A model with tablespaces A and B proposes A, even where the template has a default; a
        // model with none falls through to the next source.
        if (auto codes = CodesOf<PdmTablespace>(model); !codes.empty()) return std::move(codes.front());
    }
    if (row.flags.Has(OptFlag::Storage)) {
        if (auto codes = CodesOf<PdmStorage>(model); !codes.empty()) return std::move(codes.front());
    }
    if (std::string value = OptGetDefault(row.attributes); !value.empty()) return value;
    std::vector<std::string> list = OptGetList(row.attributes);
    return list.empty() ? std::string() : std::move(list.front());
}

bool OptHasChooser(const OptRow& row, OptChoices choices) {
    return (row.flags.Has(OptFlag::Tablespace) && choices.tablespaces) ||
           (row.flags.Has(OptFlag::Storage) && choices.storages);
}

std::vector<std::string> OptOfferedValues(const OptRow& row, const MdlModel& model) {
    // A list wins over the model's objects here, while OptProposedValue asks the objects first.
    if (row.flags.Has(OptFlag::HasList)) return OptGetList(row.attributes);
    if (row.flags.Has(OptFlag::Tablespace)) return CodesOf<PdmTablespace>(model);
    if (row.flags.Has(OptFlag::Storage)) return CodesOf<PdmStorage>(model);
    return {};
}

void OptApplyRow(OptEditor& editor, std::size_t index, const OptRowInput& input, const MdlModel& model,
                 OptChoices choices) {
    if (index >= editor.rows.size()) return;
    OptRow& row = editor.rows[index];
    row.value = input.value;
    row.used = input.used;
    // A typed value that happens to equal a code brings in no options; only a chosen one does.
    const PdmOptionObject* space = input.chosen ? SpaceNamedBy(row, input.value, model, choices) : nullptr;
    // Its words that name no option of ours belong to the tablespace, not to this object.
    if (space) OptLoadFormattedText(editor.rows, space->options);
    // Runs last, on the tree that already holds the loaded options.
    OptPropagateUsed(editor.rows, index);
}

void OptSetUsed(OptEditor& editor, std::size_t index, bool used) {
    if (index >= editor.rows.size()) return;
    editor.rows[index].used = used;
    OptPropagateUsed(editor.rows, index);
}

std::string OptEditorText(const OptEditor& editor) {
    return OptFormatOptionText(editor.rows, editor.otherOptions);
}

}  // namespace qv
