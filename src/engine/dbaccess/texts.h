// The texts of database access.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// The number identifies a text and has to stay unique; the numbers below do not quite follow the
// order of the lines, so look through the whole list before adding one.
inline constexpr Text kQrySqlCorrect{5112, "The SQL order of the query is correct."};
inline constexpr Text kQrySqlIncorrect{5151, "The SQL order of the query is incorrect."};
inline constexpr Text kOdbConnecting{9001, "Connecting to the database ..."};
inline constexpr Text kOdbDisconnecting{9002, "Disconnecting from the database ..."};
inline constexpr Text kOdbConnected{9003, "Successfully connected to the database"};
inline constexpr Text kScxChooseScript{9107, "Choose a SQL Script File"};
// A word between percent signs marks the place of a value. Its spelling has to agree with the code
// that fills it in, so change both together.
inline constexpr Text kScxExecutingFile{9108, "Executing the SQL script file \"%NAMESCRIPT%\" ..."};
inline constexpr Text kScxExecuted{9109, "The SQL script has been successfully executed."};
inline constexpr Text kScxCommandCount{9110, "%NBEXEC% commands has been executed."};
inline constexpr Text kScxExecutingCommand{9111, "Executing command #%ORDER% (lines %BEGIN%-%END%) ..."};
// This text and the next use printf's notation, where the order and the type of the values count,
// not their names: here two strings, below a long.
inline constexpr Text kScxQueriesCaption{9151, "Queries for %s (%s)"};
inline constexpr Text kOdbRecordCount{9152, "%ld record(s)"};
inline constexpr Text kOdbCannotConnect{9200, "Cannot connect to the database"};
inline constexpr Text kOdbBadDataSource{9220, "The data source name or the driver name is incorrect."};
inline constexpr Text kScxAbortOrIgnore{
    9226, "An error has occured while executing a SQL order. Do you want to abort the execution or ignore the error ?"};
inline constexpr Text kScxNotCompleted{9227, "The SQL script has not been completely executed."};
inline constexpr Text kOdbSqlError{9228, "SQL Error"};
inline constexpr Text kScxPartialCount{9229, "Only %NBEXEC% of %NBORDER% commands were executed."};
inline constexpr Text kOdbAskConnectToTarget{
    9246,
    "This window is connected to the data source \"%DATASOURCE%\", a database of %SRVDBMS%, and the model's target is "
    "%DBMSNAME%. Do you want to connect to a data source of %DBMSNAME% first ? If you answer No, nothing is run."};
// Differs from the question before in naming the former target as well, in %OLDDBMS%.
inline constexpr Text kOdbAskConnectAfterTargetChange{
    9247,
    "This window connected to the data source \"%DATASOURCE%\" when the model's target was %OLDDBMS%; it is now "
    "%DBMSNAME%. Do you want to connect to a data source of %DBMSNAME% first ? If you answer No, nothing is run."};
// Here Yes runs the script on the other DBMS, whereas in the two questions before Yes leads to
// another connection first. No runs nothing in all three.
inline constexpr Text kOdbAskRunOnOtherDbms{
    9249,
    "The data source \"%DATASOURCE%\" is a database of %SRVDBMS%, and the model's target is %DBMSNAME%: the script "
    "was written for %DBMSNAME%. Do you want to run it on this data source all the same ? If you answer No, nothing is "
    "run."};
inline constexpr Text kOdbNoAdministrator{
    9248, "The driver manager offers no dialog for data sources here. Add or change them in the file %@FILENAME%."};

}  // namespace qv::text
