// What the options dialogs do to an object's option text: the rows of one template, with the text read into them, the
// values each row may take in this model, and the text that the used rows give back. The dialogs only show this.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dbms/options.h"
#include "engine/pdm/model.h"

namespace qv {

// Whether a value of a tablespace or storage category is chosen from the model's objects of that kind. The dialog of
// tablespaces offers no tablespaces, nor that of storages storages.
struct OptChoices {
    bool tablespaces = true;
    bool storages = true;
};

struct OptEditor {
    OptOptionTree rows;
    std::string otherOptions;  // The words that name no option, trimmed.
};

// The tree of a template, with nothing used.
OptEditor OptOpenEditor(std::string_view optionTemplate);
// Every row back to its proposed value and unused, then the object's text read in; a one-line text is taken apart.
void OptLoadEditor(OptEditor& editor, const MdlModel& model, std::string_view optionTemplate, std::string_view text);

// What a row starts with: the model's first tablespace or storage for such a category, else the default, else the
// first value of the list.
std::string OptProposedValue(const OptRow& row, const MdlModel& model);
// Whether the row's value is chosen from the model's tablespaces or storages.
bool OptHasChooser(const OptRow& row, OptChoices choices);
// What the row's drop-down offers: the values of its list, or the codes of the tablespaces or storages it names.
std::vector<std::string> OptOfferedValues(const OptRow& row, const MdlModel& model);

// What the user gave a row. A value chosen for a composite that names a tablespace or a storage brings that object's
// options into the tree.
struct OptRowInput {
    std::string value;
    bool used = false;
    bool chosen = false;  // The value came from the drop-down of a chooser.
};
void OptApplyRow(OptEditor& editor, std::size_t index, const OptRowInput& input, const MdlModel& model,
                 OptChoices choices);
// Checks or clears a row's Used mark, with its group. A row that becomes used keeps the value it has.
void OptSetUsed(OptEditor& editor, std::size_t index, bool used);

// The stored option text: the used rows, then the other options.
std::string OptEditorText(const OptEditor& editor);

}  // namespace qv
