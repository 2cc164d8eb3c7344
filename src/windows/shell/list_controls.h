// List boxes and combo boxes, addressed by dialog and control id. An index of -1 is "none".
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/shell/list_ids.h"

namespace qv {

bool LbxIsGridWindow(HWND window);
bool LbxIsGridControl(HWND dialog, int id);

// These three also work on a grid, which may refuse to leave its row. A failed LbxSetCurSel keeps the selection.
int LbxGetCount(HWND dialog, int id);
int LbxGetCurSel(HWND dialog, int id);
bool LbxSetCurSel(HWND dialog, int id, int index);

// The row that one of the four navigation buttons leads to; nothing when it leads nowhere.
std::optional<int> LbxNavigationTarget(int command, int row, int count);
bool LbxMoveSelection(HWND dialog, int id, int command);
// Greys those of the navigation and up and down buttons that lead nowhere.
void LbxUpdateMoveButtons(HWND dialog, int id);

int LbxAddString(HWND dialog, int id, std::string_view text);  // Its index.
void LbxInsertString(HWND dialog, int id, int index, std::string_view text);
bool LbxReplaceString(HWND dialog, int id, int index, std::string_view text);
bool LbxReplaceCurSelString(HWND dialog, int id, std::string_view text);
std::optional<std::string> LbxGetItemText(HWND dialog, int id, int index);
std::optional<std::string> LbxGetCurSelText(HWND dialog, int id);
bool LbxHasString(HWND dialog, int id, std::string_view text);
int LbxSelectString(HWND dialog, int id, std::string_view prefix);  // Ignores case. The current row afterwards.
int LbxGetSelCount(HWND dialog, int id);
std::vector<int> LbxGetSelItems(HWND dialog, int id);

int LbxComboAddString(HWND dialog, int id, std::string_view text);
void LbxComboInsertString(HWND dialog, int id, int index, std::string_view text);
std::optional<std::string> LbxComboGetItemText(HWND dialog, int id, int index);
std::optional<std::string> LbxComboGetCurSelText(HWND dialog, int id);
bool LbxComboHasString(HWND dialog, int id, std::string_view text);
int LbxComboGetCurSel(HWND dialog, int id);
bool LbxComboSetCurSel(HWND dialog, int id, int index);
int LbxComboSelectExact(HWND dialog, int id, std::string_view text);  // Case counts. The item's index.

}  // namespace qv
