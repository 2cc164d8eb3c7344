// The physical editor's texts.
#pragma once

#include "engine/core/text_id.h"
#include "windows/pdm/editor_ids.h"

namespace qv::text {

// Gives the physical editor its fixed wording: a question and a report for the rebuilding of
// indexes, and a table of one-line descriptions for its commands. Each entry is a Text, a number
// followed by its English wording. The two messages carry literal numbers, while the entries of
// the table are numbered by the command ids from editor_ids.h, so a line is tied to its command by
// id and not by its place in the array. Being inline constexpr, the texts can sit in a header that
// several sources include and still be one object each in the program.
inline constexpr Text kPdmAskRebuildIndexes{3113,
                                            "This option will delete the existing Indexes and rebuild Indexes for the "
                                            "primary keys and foreign keys. Do you want to continue ?"};
// States complete success for primary and foreign keys alike, so it fits only a rebuild that ran
// to its end, not one that was declined at the question above or stopped halfway. Neither message
// holds a %...% variable, so no value has to be set before showing them, unlike the dialog
// captions of this folder that name an object. In the table below, a command's number is its id: a
// new command needs an id in editor_ids.h first, and moving a line within the array leaves it with
// its command.
inline constexpr Text kPdmIndexesRebuilt{
    3114, "All indexes for primary keys and foreign keys have been successfully generated."};

// The status bar's lines for its commands.
inline constexpr Text kPdmCommandLines[] = {
    {IDM_PDM_RULE_LIST, "Edit the business rules"},
    {IDM_PDM_DOMAIN_LIST, "Edit the domains"},
    {IDM_TABLE_LIST, "Edit the tables"},
    {IDM_INDEX_LIST, "Edit the indexes of all tables"},
    {IDM_REFERENCE_LIST, "Edit the references"},
    {IDM_VIEW_NEW, "Create a view of the selected tables"},
    {IDM_VIEW_LIST, "Edit the views"},
    {IDM_TRIGGER_TEMPLATES, "Edit the templates of triggers"},
    {IDM_TRIGGER_TEMPLATE_ITEMS, "Edit the parts that trigger templates are made of"},
    {IDM_TRIGGER_LIST, "Edit the triggers of the tables"},
    {IDM_PROCEDURE_LIST, "Edit your own procedures and functions"},
    {IDM_EXA_CONSTANTS, "Define constants for extended attributes"},
    {IDM_EXA_ATTRIBUTES, "Define extended attributes"},
    {IDM_EXA_VALUES, "Define extended attributes' values"},
    {IDM_EXA_DEFAULTS, "Load default extended attributes definition file"},
    {IDM_EXA_IMPORT, "Import extended attributes from a definition file or a model"},
    {IDM_EXA_EXPORT, "Export extended attributes into a definition file"},
    {IDM_TABLE_INDEXES, "Edit the indexes of the selected table"},
    {IDM_REFERENCE_INTEGRITY, "Edit the integrity rules of the selected reference"},
    {IDM_TABLE_TRIGGERS, "Edit the triggers of the selected table"},
    {IDM_VIEW_QUERY, "Edit the query of the selected view"},
    {IDM_EXTENDED_ATTRIBUTES, "Edit the values of extended attributes"},
    {IDM_PDM_NEW_CDM, "Create a conceptual model"},
    {IDM_PDM_OPEN_CDM, "Open a conceptual model"},
    {IDM_REVERSE_ENGINEERING, "Reverse Engineer a Physical Data Model from a Database creation script"},
    {IDM_PDM_IMPORT, "Import ERWin ERX files"},
    {IDM_REBUILD_INDEXES, "Make the indexes of primary and foreign keys anew"},
    {IDM_REBUILD_REFERENCES, "Make the references anew from the codes of the columns"},
    {IDM_GENERATE_CDM, "Generate a conceptual model from this model"},
    {IDM_CHANGE_TARGET, "Move the model to another DBMS"},
    {IDM_CONFIGURE_DATABASE, "Set up the data sources"},
    {IDM_CONNECT, "Connect to a data source"},
    {IDM_DISCONNECT, "End the connection"},
    {IDM_DATABASE_INFORMATION, "Show what is known of the connected database"},
    {IDM_TABLESPACES, "Edit the tablespaces"},
    {IDM_STORAGES, "Edit the storages"},
    {IDM_COMPUTE_SIZE, "Estimate the size of the database"},
    {IDM_GENERATE_DATABASE, "Generate the script that creates the database"},
    {IDM_GENERATE_TRIGGERS, "Generate the script of triggers and procedures"},
    {IDM_MODIFY_DATABASE, "Generate the script that brings an archived database up to date"},
    {IDM_ARCHIVE_MODEL, "Archive this Model in order to generate modification orders"},
    {IDM_EXECUTE_SQL, "Run statements on the connected database"},
    {IDM_GENERATE_KESTRELFORGE, "Hand the model over to Kestrelforge"},
    {IDM_GENERATE_TEAMWINDOWS, "Hand the model over to TeamWindows"},
    {IDM_GENERATE_PROGRESS, "Hand the model over to Progress"},
    {IDM_GENERATE_UNIFACE, "Hand the model over to Uniface"},
    {IDM_GENERATE_AXIANT, "Hand the model over to Axiant"},
    {IDM_GENERATE_POWERHOUSE, "Hand the model over to PowerHouse"},
    {IDM_GENERATE_NS_ACCESS, "Hand the model over to NS-Access"},
    {IDM_GENERATE_NS_DESIGN, "Hand the model over to NS-Design"},
    {IDM_GENERATE_KF_APPLICATION, "Generate a Kestrelforge application from the model"},
    {IDM_REVERSE_KESTRELFORGE, "Read attributes from Kestrelforge"},
    {IDM_REVERSE_TEAMWINDOWS, "Read attributes from TeamWindows"},
    {IDM_SHOW_PRIMARY_KEYS, "Show the primary keys of tables"},
    {IDM_SHOW_COLUMNS, "Show all the columns of tables"},
    {IDM_SHOW_COLUMN_TYPES, "Show the data types of columns"},
    {IDM_SHOW_KEY_INDICATORS, "Mark the columns that belong to keys"},
    {IDM_SHOW_NULL_INDICATORS, "Show which columns are mandatory"},
    {IDM_SHOW_REFERENCE_NAME, "Label references with their names"},
    {IDM_SHOW_REFERENCE_JOIN, "Label references with their joins"},
    {IDM_SHOW_VIEW_COLUMNS, "Show the columns of views"},
    {IDM_SHOW_VIEW_TYPES, "Show the data types in views"},
    {IDM_SHOW_VIEW_FORMULAS, "Show the computed columns of views"},
    {IDM_SHOW_VIEW_TABLES, "Show the tables that views read"},
    {IDM_RELATIONAL_MODE, "Arrows point to the parent table"},
    {IDM_CODASYL_MODE, "Arrows point to the child table"},
    {IDM_AUTO_MIGRATE, "Create and delete foreign-key columns with their references"},
};

}  // namespace qv::text
