// The development tool's style libraries in a physical model file: three sections after the extended attributes,
// written and read only in the tool's edition, and passed over by the standard program.
#pragma once

#include "engine/core/stream.h"
#include "engine/exattr/attribute_set.h"

namespace qv {

class PdmModel;

// Edit-style rows, formats and rules, in this order. False at the first section that failed.
[[nodiscard]] bool PdmWriteKfTables(FilStream& stream, const ExaAttributeSet& set);

// Reads the sections that follow, up to the rules or the first other section, which is left to the caller. False
// when none was there, or one was cut short (the stream has then failed).
bool PdmReadKfTables(FilStream& stream, ExaAttributeSet& set);

// A file of the edition without the sections has its format and rule libraries made again from what its columns'
// attributes give. The development-tool area, above this one, does that; true when it set a format or a rule.
using PdmKfLibraryRebuild = bool (*)(PdmModel& model);
void PdmSetKfLibraryRebuild(PdmKfLibraryRebuild rebuild);

// Where the model file has them: the libraries read, else rebuilt, in the edition; passed over in the standard
// program. True when a rebuild set a library entry that the file lacks, so that the model differs from its file.
bool PdmReadKfSections(FilStream& stream, PdmModel& model);
// Nothing outside the edition.
[[nodiscard]] bool PdmWriteKfSections(FilStream& stream, const PdmModel& model);

}  // namespace qv
