// Running SQL in front of the user.
#pragma once

#include <windows.h>

#include "engine/dbaccess/script_run.h"

namespace qv {

// Asks after a failed command, and shows the rows of each query.
class ScxDialogs : public ScxPrompter {
public:
    explicit ScxDialogs(HWND owner) : owner_(owner) {}

    ScxChoice AskAbortIgnore(const Text& question) override;
    void ShowQueryResults(const OdbResultSet& results) override;

private:
    HWND owner_;
};

// Execute Query: an editor whose text is run as a script.
void ScxRunQueryDialog(HWND owner, OdbConnection& connection);

}  // namespace qv
