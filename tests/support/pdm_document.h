// A physical document for SQLite, drawn on a context with fixed metrics. It does not need GoogleTest.
#pragma once

#include <string>

#include "engine/pdm/file.h"
#include "support/definitions.h"
#include "support/pdm_builder.h"
#include "support/recording_context.h"

namespace qv {

struct PdmDesk {
    // Loading a file also needs InstallDefinitions.
    void UseSqlite() {
        PdmSetDbmsDefinition(document.Root(), ShippedDefinition("SQLITE.DEF"));
        document.Root().definitionFile = "SQLITE.DEF";
    }

    std::string FileText() const {
        FilStream stream;
        return PdmWriteModel(stream, document) ? std::string(stream.Contents()) : "<not written>";
    }

    RecordingContext context;
    PdmDocument document{{context}};
    PdmBuilder db{document.Root()};
};

}  // namespace qv
