// Generate Physical Model. A conceptual document stays linked to the physical one that it last generated: saving the
// first saves the second, and the next generation fills it anew.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/cdm/document.h"
#include "engine/pdm/document.h"

namespace qv {

inline constexpr int32_t kMaxIndexThreshold = 99'999'999;

struct GenPdmOptions {
    std::string definitionPath;
    std::string pdmFileName;  // When empty, the physical model follows the conceptual model's file.
    BoundedText<4> tablePrefix;
    int32_t indexThreshold = 0;  // A table known to have fewer rows gets no foreign-key indexes.
    bool preserveModifications = true;
    bool preserveGraphics = true;  // Also sub-models, extended attributes and deletions.
    bool genSynonym = true;
    bool genSubModel = false;
    bool showWarning = true;
};

// What the options dialog starts with, and what it keeps in the settings for next time.
GenPdmOptions GenDefaultOptions(const CdmDocument& document);
void GenRememberOptions(const GenPdmOptions& options);

// Opens a physical document on an empty model; null when it cannot.
using GenPdmFactory = std::function<PdmDocument*()>;

// Checks the document's model or sub-model and generates it, into the linked document or else a new one. The outcome
// is written to the Messages log. Null after a failure; whatever the physical model held is then still in it, or in the
// file that it was just saved to.
PdmDocument* GenGeneratePdm(CdmDocument& document, const GenPdmOptions& options, const GenPdmFactory& newDocument);

// Null when there is none, or it has been closed.
PdmDocument* GenGetLinkedPdm(const CdmDocument& document);
// To the file that the user chose for it, else beside the conceptual model's file. False when there is no linked
// document or no such file, and after a failure, which has been reported.
bool GenSaveLinkedPdm(CdmDocument& document);

}  // namespace qv
