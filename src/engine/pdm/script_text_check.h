// The part of Check Model that reads, as the target's server and client would, what a script writes as it stands:
// data types, checks, view queries and physical options, which are SQL and cannot be quoted, the database's code
// where its statements make a file of it, and the names and labels that the target's client would read inside quotes.
#pragma once

#include "engine/core/model.h"

namespace qv {

class CheckReport;
class PdmModel;

// One finding for each object whose text would not fill its clause, or would hand the client a command. The script is
// not written while such a text is in the model.
void PdmCheckScriptTexts(const MdlModel& scope, CheckReport& report);
// The same for the names of an archived model, which the alteration writes for the database as it was, judged for the
// target of the model.
void PdmCheckArchivedNames(const PdmModel& model, const PdmModel& archive, CheckReport& report);

}  // namespace qv
