// Physical options: the clauses of one DBMS that follow a CREATE statement. A definition's option template says which
// exist, one on each line, and every object keeps its own option text:
//
//     tablespace %s : category=tablespace                            tablespace TS1
//     <log> : list=LOGGING|NOLOGGING                                 <log> LOGGING
//     storage : composite=yes, separator=yes, parenthesis=yes        storage
//     {                                                              (
//     initial %d : default=10                                           initial 10,
//     next %d                                                           next 20
//     }                                                              )
//
// A name in angle brackets is a label: it stands in the stored text, but not in SQL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_text.h"
#include "engine/core/flags.h"

namespace qv {

enum class OptFlag : int32_t {
    Tablespace = 1,  // The value names a tablespace of the model.
    Storage = 2,
    HasList = 8,
    Composite = 0x10,  // Heads the group that follows.
    Nested = 0x20,
    Separator = 0x40,
    Parenthesis = 0x80,
    GroupOpen = 0x400,
    GroupClose = 0x800,
};

using OptText = BoundedText<200>;

struct OptRow {
    std::string name;  // Indented by its nesting.
    bool takesValue = false;
    Flags<OptFlag> flags;
    OptText attributes;
    OptText value;
    bool used = false;
    int32_t level = 0;  // A composite and its braces have the level of their items.

    bool IsLabel() const { return name.find('<') == name.find_first_not_of(' '); }
    bool IsComposite() const { return flags.Has(OptFlag::Composite); }
    bool IsBrace() const { return flags.HasAny({OptFlag::GroupOpen, OptFlag::GroupClose}); }
};

using OptOptionTree = std::vector<OptRow>;

OptOptionTree OptBuildOptionTree(std::string_view optionTemplate);

// The value of one key of a row's attributes; empty when it is absent.
std::string OptGetAttribute(std::string_view attributes, std::string_view key);
std::string OptGetDefault(std::string_view attributes);
std::vector<std::string> OptGetList(std::string_view attributes);

// The values between vertical bars.
std::vector<std::string> OptSplitValues(std::string_view values);

// A one-line option text in the stored form. A text of several lines is taken to have that form, unless forced.
std::string OptParseOptionText(std::string_view optionTemplate, std::string_view text, bool force);

// Marks the rows that a stored text uses and gives them its values. Returns the lines that name no option.
std::string OptLoadFormattedText(OptOptionTree& tree, std::string_view text);

// A used row makes the groups around it used; a composite that is not used takes its items with it.
void OptPropagateUsed(OptOptionTree& tree, std::size_t index);
void OptPropagateComposites(OptOptionTree& tree);

// The stored text of the used rows, followed by the words that match no option.
std::string OptFormatOptionText(const OptOptionTree& tree, std::string_view unmatchedWords = {});

// A stored text as it goes into SQL: without labels, curly braces and empty lines.
std::string OptStripTemplateMarkers(std::string_view optionText);

}  // namespace qv
