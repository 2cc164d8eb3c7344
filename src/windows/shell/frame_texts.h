// The program's names, and the texts of the frame.
#pragma once

#include "engine/core/text_id.h"
#include "product_version.h"
#include "windows/shell/frame_ids.h"

namespace qv::text {

inline constexpr Text kProgramName{20002, "Q-Vantelor Studio"};
inline constexpr Text kUntitledModel{20005, "(untitled)"};
inline constexpr Text kProgramVersion{20011, QV_VERSION_TEXT};
inline constexpr Text kFrameTitle{20012, "Q-Vantelor Studio"};
// The edition says so where a user who has both programs open tells them apart.
inline constexpr Text kEditionName{20006, "Q-Vantelor Studio, Kestrelforge Edition"};
inline constexpr Text kEditionFrameTitle{20007, "Q-Vantelor Studio - Kestrelforge Edition"};
inline constexpr Text kCannotExecuteProgram{20516, "Can't execute the program %@FILENAME%."};

// The status bar's lines for the commands of the tool bar and of the frame.
inline constexpr Text kFrameCommandLines[] = {
    {IDM_NEW, "Create a new model"},
    {IDM_OPEN, "Open an existing model"},
    {IDM_SAVE, "Save the model"},
    {IDM_PRINT_GRAPHICS, "Print the diagram"},
    {IDM_CUT, "Delete the selected symbols and store them in the Clipboard"},
    {IDM_COPY, "Copy the selected symbols into the Clipboard"},
    {IDM_PASTE, "Insert the contents of the Clipboard into the current window"},
    {IDM_UNDO, "Undo the last command"},
    {IDM_FOREGROUND_COLOR, "Change the selected symbols foreground color"},
    {IDM_BACKGROUND_COLOR, "Change the selected symbols background color"},
    {IDM_TEXT_COLOR, "Change the selected symbols text color"},
    {IDM_FONTS, "Change the selected symbols text font"},
    {IDM_ADJUST_TO_TEXT, "Adjust selected symbols size"},
    {IDM_SHADOW, "Turn shadow on or off for the selected symbols"},
    {IDM_ALIGN_LEFT, "Align selected symbols to the left"},
    {IDM_ALIGN_HORZ_CENTER, "Center selected symbols horizontally"},
    {IDM_ALIGN_RIGHT, "Align selected symbols to the right"},
    {IDM_ALIGN_TOP, "Align selected symbols tops"},
    {IDM_ALIGN_VERT_CENTER, "Center selected symbols vertically"},
    {IDM_ALIGN_BOTTOM, "Align selected symbols bottoms"},
    {IDM_GLOBAL_VIEW, "Display a global view of the diagram"},
    {IDM_CURRENT_PAGE, "Display the current page"},
    {IDM_USED_PAGES, "Display the used pages"},
    {IDM_WINDOW_TILE, "Arrange the model windows side by side"},
    {IDM_WINDOW_CASCADE, "Arrange the model windows so that they overlap"},
    {IDM_WINDOW_ARRANGE_ICONS, "Line up the minimized windows"},
    {IDM_WINDOW_CLOSE_ALL, "Close all the model windows"},
    {IDM_FRAME_EXIT, "Close all the models and quit"},
    {IDM_HELP_INDEX, "Online help"},
    {IDM_HELP_USING, "Explain how to use the help"},
    {IDM_HELP_ABOUT, "Display the name and version of the program"},
    {IDM_NEW_CDM, "Create a new conceptual model"},
    {IDM_NEW_PDM, "Create a new physical model"},
    {IDM_OPEN_CDM, "Open an existing conceptual model"},
    {IDM_OPEN_PDM, "Open an existing physical model"},
    {IDM_FRAME_REVERSE_ENGINEERING, "Create a physical model from a database"},
    {IDM_RECENT_FILE_1, "Open this model"},
    {IDM_RECENT_FILE_2, "Open this model"},
    {IDM_RECENT_FILE_3, "Open this model"},
    {IDM_RECENT_FILE_4, "Open this model"},
};

}  // namespace qv::text
