// The texts of the model windows and of the dictionary link.
#pragma once

#include "engine/core/text_id.h"
#include "windows/modelkit/model_ids.h"

namespace qv::text {

// The constants in this header are inline constexpr, so each source file that includes it may see
// the definitions without a clash when the program is linked.
inline constexpr Text kSubChooseToOpen{26015, "Choose the Name of the Sub-Model to be Opened"};
inline constexpr Text kSubChooseToDelete{26016, "Choose the Name of the Sub-Model to be Deleted"};
// The name between the percent signs is a variable to be filled in, so @MODLNAME has to hold the
// sub-model's name before the question is shown. The quotes around it are escaped because they
// belong to the text.
inline constexpr Text kSubAskDelete{26017, "Do you want to delete the sub-model \"%@MODLNAME%\" ?"};
inline constexpr Text kSubShowSymbols{26018, "Show Sub-Model's Symbols"};
inline constexpr Text kSubHideSymbols{26019, "Hide Sub-Model's Symbols"};
inline constexpr Text kSubSelectSymbols{26020, "Select the Sub-Model's Symbols"};
inline constexpr Text kSubChooseTarget{26021, "Select the Target Model"};

// Load in model_window.cpp sets @FILENAME just before it shows this. With C:\work\shop there, the
// message begins "The file 'C:\work\shop' is open in another window too". The two literals are
// joined into one string, so the space that ends the first one keeps "each" and "asks" apart.
inline constexpr Text kFileOpenInAnotherWindow{
    26051,
    "The file '%@FILENAME%' is open in another window too. A save in one window replaces what the other saved: each "
    "asks first."};

// Two variables are filled in here, SECTION and INIFILE, and neither has the at sign that the
// model and file names above carry. The square brackets are plain text around the section's name,
// as it would stand in an INI file.
inline constexpr Text kDicNoHome{
    26520, "The \"Home\" variable has not been defined in the [%SECTION%] section of the file %INIFILE%."};
// Unlike the text before it, this one has no variable, so nothing needs to be set before it is
// shown.
inline constexpr Text kDicNoConnection{26523, "Can not establish connection to the dictionary."};

// The status bar's lines.
inline constexpr Text kModelCommandLines[] = {
    {IDM_SAVE_AS, "Save the model under another name"},
    {IDM_RENAME_MODEL, "Rename the model and its file"},
    {IDM_DELETE_MODEL_FILE, "Delete a model file"},
    {IDM_MERGE, "Add the objects and the diagram of another model to this one"},
    {IDM_PRINT_SELECTION, "Print the selected symbols"},
    {IDM_PRINTER_SETUP, "Choose the printer and its settings"},
    {IDM_EDIT_REPORT, "Make a report on the model"},
    {IDM_EXTRACT, "Extract a model from the dictionary"},
    {IDM_CONSOLIDATE, "Consolidate the current model into the dictionary"},
    {IDM_DEFINITION, "Edit the definition of the selected object"},
    {IDM_DESCRIPTION, "Edit the description of the selected object, or of the model"},
    {IDM_ANNOTATION, "Edit the annotation of the selected object, or of the model"},
    {IDM_ATTRIBUTES, "Edit the attributes or columns of the selected object"},
    {IDM_MODEL_DEFINITION, "Edit the name, project, author and version of the model"},
    {IDM_CHECK_MODEL, "Look for errors in the model"},
    {IDM_DISPLAY_MESSAGES, "Display the Messages window"},
    {IDM_SHOW_NAMES, "Display the names of objects in their symbols"},
    {IDM_SHOW_CODES, "Display the codes of objects in their symbols"},
    {IDM_SUB_MODEL_NEW, "Create a sub-model from the selected symbols"},
    {IDM_SUB_MODEL_OBJECTS, "Choose the objects of this sub-model"},
    {IDM_SUB_MODEL_OPEN, "Open the window of a sub-model"},
    {IDM_SUB_MODEL_LIST, "Create, edit and delete sub-models"},
    {IDM_SUB_MODEL_SHOW, "Show the symbols of a sub-model's objects in the global model"},
    {IDM_SUB_MODEL_HIDE, "Hide the symbols of a sub-model's objects in the global model"},
    {IDM_SUB_MODEL_SELECT, "Select the symbols of a sub-model's objects in the global model"},
    {IDM_SUB_MODEL_COPY, "Copy the selected symbols to a sub-model or to the global model"},
    {IDM_SUB_MODEL_MOVE, "Move the selected symbols to a sub-model or to the global model"},
    {IDM_UPDATE_GRAPHICS, "Create symbols for the objects that have none"},
    {IDM_NAMING_RULES, "Define the rules for names and codes"},
    {IDM_PRINT_SCALE, "Set the scale at which the diagram is printed"},
    {IDM_ADD_TITLE, "Add a title block to the diagram"},
    {IDM_PREFERENCES, "Set the sizes, fonts and colors of symbols"},
    {IDM_TEXT_EDITOR, "Choose the editors for texts and for script files"},
};

}  // namespace qv::text
