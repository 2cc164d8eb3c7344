/*
 * Copies the definition's switches over the defaults declared in SqlGenOptions, so a field not
 * assigned here, such as createTable or a drop flag, keeps its initialiser.
 */
#include "engine/dbms/gen_options.h"

#include "engine/core/settings.h"

namespace qv {

SqlGenOptions SqlInitGenOptions(const DbmDefinition& definition) {
    SqlGenOptions options;
    options.primaryKey = definition.enablePrimaryKey;
    options.foreignKey = definition.enableForeignKey;
    options.alternateKey = definition.enableUniqueConstraint;
    options.check = definition.enableCheck;
    options.defaultValue = definition.enableDefault;
    options.userDefinedType = definition.enableUserType;
    options.primaryKeyIndex = !definition.pkAutoIndex;
    options.foreignKeyIndex = !definition.fkAutoIndex;
    // Derived from the switch that sets alternateKey, so exactly one of the two options starts out
    // on.
    options.alternateKeyIndex = !definition.enableUniqueConstraint;
    options.noAccent = IniReadAppBool(kSqlNoAccentKey, false);
    options.ansiCharacters = !definition.convertText;
    options.physicalOptions = definition.enableOption;
    return options;
}

}  // namespace qv
