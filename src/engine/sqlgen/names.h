// The names that a script makes up, for constraints and files, and its lists of columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/strings.h"
#include "engine/pdm/sql_names.h"

namespace qv {

// Hands out names that differ, whatever their case.
class SqlUniqueNames {
public:
    // The name cut to the limit. When that is taken, it ends in 2, 3, ... instead.
    std::string Take(std::string_view name, std::size_t limit);

private:
    std::unordered_map<std::string, int32_t, StrTextHash, StrTextEqual> lastSuffixes_;
};

// The bare name of each constraint, by its table (the primary key), reference, alternate key or column (the check).
// They are worked out over the whole model, so a constraint has the same name in every script.
struct SqlConstraintNames {
    std::unordered_map<const ObjHeader*, std::string> ofKeys;
    // Apart from the keys: every column is asked for, and few have a check, so most asking looks through few names.
    std::unordered_map<const PdmColumn*, std::string> ofChecks;

    // The constraint must have a name.
    const std::string& Of(const ObjHeader& constraint) const;
};
SqlConstraintNames SqlNameConstraints(const SqlTarget& target, const PdmModel& model);

// The files of one run, in the order in which they were begun.
class SqlScriptFileList {
public:
    explicit SqlScriptFileList(std::string directory) : directory_(std::move(directory)) {}

    // Each returns the file's path. An object's file stays within the directory, whatever the object is called.
    std::string Add(std::string_view fileName);
    std::string AddForObject(std::string_view objectName, std::string_view extension, std::size_t maxBaseLength);

    const std::vector<std::string>& Paths() const { return paths_; }

private:
    std::string directory_;
    std::vector<std::string> paths_;
    std::unordered_map<std::string, SqlUniqueNames> basesByExtension_;
};

inline constexpr std::size_t kSqlShortFileName = 8;

// Names as written, joined by the definition's delimiter and a blank.
std::string SqlColumnList(const SqlTarget& target, const ObjList<PdmColumn>& columns);
std::string SqlPrimaryKeyList(const SqlTarget& target, const PdmTable& table);

struct SqlKeyColumns {
    ObjList<PdmColumn> parent;
    ObjList<PdmColumn> child;
};
SqlKeyColumns SqlReferenceKeyLists(const PdmReference& reference);

}  // namespace qv
