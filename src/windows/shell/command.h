// Command tables. A window lists its commands as rows; the same rows run them and give menus and the tool bar their
// states, so a command without a row is grey.
//
//     constexpr Command<PdmEditorState> kCommands[] = {
//         {IDM_GENERATE_DATABASE, GenerateDatabase},
//         {IDM_GENERATE_TRIGGERS, GenerateTriggers, TargetHasTriggers},
//     };
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace qv {

template <typename Target>
struct Command {
    int id;
    void (*run)(Target&);
    bool (*isEnabled)(const Target&) = nullptr;  // Null: always enabled.
    bool (*isChecked)(const Target&) = nullptr;  // Null: never checked.
};

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// The commands of one kind of window. Higher areas add rows for the features they bring.
template <typename Target>
class CommandTable {
public:
    CommandTable() = default;
    explicit CommandTable(std::span<const Command<Target>> rows) { Add(rows); }

    void Add(std::span<const Command<Target>> rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }

    // Nothing when the table has no such row, so that the caller can ask the next table.
    std::optional<CommandState> StateOf(int id, const Target& target) const {
        const Command<Target>* row = Find(id);
        if (!row) return std::nullopt;
        return CommandState{!row->isEnabled || row->isEnabled(target), row->isChecked && row->isChecked(target)};
    }

    // Whether the command is this table's. A grey command is swallowed: accelerators do not look at the menu first.
    bool Run(int id, Target& target) const {
        const Command<Target>* row = Find(id);
        if (row && (!row->isEnabled || row->isEnabled(target))) row->run(target);
        return row != nullptr;
    }

private:
    const Command<Target>* Find(int id) const {
        for (const Command<Target>& row : rows_) {
            if (row.id == id) return &row;
        }
        return nullptr;
    }

    std::vector<Command<Target>> rows_;
};

}  // namespace qv
