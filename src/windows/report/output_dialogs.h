// How a report is output: its format, paper, margins and fonts, its list options, the pages and copies to print or to
// write, the header and footer bands and how the diagram is laid out. The dialogs edit the settings of the report
// engine (RptGetSettings), which last for the program run; only a saved report type keeps some of them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Which formats Report Parameters offers: all of them, the printer only while printing, the files only while editing.
enum class RptDialogMode { All, Printing, Editing };

bool RptRunParametersDialog(HWND owner, RptDialogMode mode);
bool RptRunOptionsDialog(HWND owner);
bool RptRunPrintDialog(HWND owner);
bool RptRunEditDialog(HWND owner);
bool RptRunBandDialog(HWND owner, bool header);
bool RptRunGraphicsDialog(HWND owner);
// The text of a field for a band definition, such as "%PAGE%". Nothing after Cancel.
std::optional<std::string> RptChooseField(HWND owner);

// The report dialogs' Print and Edit: the printer and its paper, or a file format. False after Cancel.
enum class RptOutput { Print, Edit };
bool RptRunOutputDialog(HWND owner, RptOutput what);

// The file of a Text (ASCII) or RTF report; an existing one only when the user agrees to replace it. False for the
// printer, and after Cancel.
[[nodiscard]] bool RptChooseOutputFile(HWND owner, std::string_view proposed = {});

}  // namespace qv
