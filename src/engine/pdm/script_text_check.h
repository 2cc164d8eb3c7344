// The part of Check Model that reads, as the target's server and client would, what a script writes as it stands:
// data types, checks, view queries and physical options, which are SQL and cannot be quoted, and the database's code
// where its statements make a file of it.
#pragma once

#include "engine/core/model.h"

namespace qv {

class CheckReport;

// One finding for each object whose text would not fill its clause, or would hand the client a command. The script is
// not written while such a text is in the model.
void PdmCheckScriptTexts(const MdlModel& scope, CheckReport& report);

}  // namespace qv
