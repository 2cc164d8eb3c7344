// Brings the codes of a physical model within the limits of a DBMS. These work on the whole root model. Where the
// definition knows objects by their names, the names are treated instead. With `report`, each change is written to the
// Messages log.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_id.h"

#include "engine/dbms/definition.h"
#include "engine/pdm/objects.h"

namespace qv {

// An object for which every key within the limit is taken, even with 2, 3, ... in place of its last characters. It
// keeps its key, which a script would cut onto another's.
struct PdmUnfitKey {
    const ObjHeader* object;
    std::string key;
    std::string cut;     // The key cut to the limit,
    std::string holder;  // and the key, as the user knew it, of the object that is written so; may be empty.
    std::size_t limit;
};
using PdmUnfitKeys = std::vector<PdmUnfitKey>;

// Cut to the limit; a clash gets 2, 3, ... in place of its last characters. Where none of those is free, the object
// is added to `unfit`.
void PdmMakeTableCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report,
                             PdmUnfitKeys* unfit = nullptr);
void PdmMakeReferenceCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report,
                                 PdmUnfitKeys* unfit = nullptr);
// Index codes are unique within their table where the definition says so, else within the model. The index of a key
// that makes its own index is named by its server and written by no script, unless key indexes are asked for: its
// code is in neither, and stays as it is.
void PdmMakeIndexCodesUnique(MdlModel& model, const DbmDefinition& definition, bool report,
                             PdmUnfitKeys* unfit = nullptr);
bool PdmIsIndexCodeWritten(const PdmIndex& index, const DbmDefinition& definition);
// Only columns that had to be cut are made unique, within their table.
void PdmTruncateColumnCodes(MdlModel& model, const DbmDefinition& definition, bool report,
                            PdmUnfitKeys* unfit = nullptr);

// The old values fill the "%s" of the message; the new value follows on a line of its own, and, where the key cut to
// its limit was another's, a line that names the holder.
void PdmReportRenaming(const Text& message, std::initializer_list<std::string_view> oldValues,
                       std::string_view newValue, std::string_view cut = {}, std::string_view holder = {});

// Puts the prefix before every table's code, then makes the codes unique.
void PdmApplyTablePrefix(MdlModel& model, const DbmDefinition& definition, std::string_view prefix, bool report);

// ID from PERSON becomes PER_ID, then PER2_ID, while its table has another column of that code. False when the column
// has no origin table, or needed no new code.
bool PdmRenameMigratedColumn(PdmColumn& column, bool report);

}  // namespace qv
