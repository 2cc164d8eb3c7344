/*
 * Builds the repository's creation script as one text, without running it.
 */
#include "support/tw_repository.h"

#include "engine/core/strings.h"

namespace qv {

// The prefix goes before each table name, so "tw." gives "create table tw.database_details", and
// "" gives the bare name. The index name takes no prefix; only the table it is made on does. The
// index statement stands last because its table must exist by then.
std::string TwRepositoryDdl(std::string_view prefix) {
    return StrCat("create table ", prefix,
                  "database_details (database_no integer not null, database_name varchar(32) not null, "
                  "db_username varchar(32));\n",
                  "create table ", prefix,
                  "sqlwin_properties (property_name varchar(32) not null, property_it_index integer, "
                  "property_it_name varchar(32), validation_type varchar(10), default_allowed varchar(1), "
                  "description varchar(254));\n",
                  "create table ", prefix,
                  "tw_validate_list (property_name varchar(32) not null, valid_value varchar(80) not null);\n",
                  "create table ", prefix,
                  "column_x_property (database_no integer not null, tbname varchar(32) not null, "
                  "colname varchar(32) not null, property_name varchar(32) not null, attribute_value varchar(60));\n",
                  // TeamWindows finds a value by these keys.
                  "create index column_x_property_key on ", prefix,
                  "column_x_property (database_no, tbname, colname, property_name);\n");
}

}  // namespace qv
