// A model as the text that a reverse-engineering test pins: tables with their columns, indexes and references.
#pragma once

#include <string>

#include "engine/core/model.h"

namespace qv {

// One line per table, index and reference, in model order:
//     table emp "label": id int4 PM, dept_id int4 FM
//     index emp_sal: salary desc, id
//     reference fk_dept dept -> emp delete 2 update 1: id = dept_id
std::string RevDumpModel(const MdlModel& model);

}  // namespace qv
