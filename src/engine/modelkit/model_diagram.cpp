/*
 * Carries out the diagram steps around file reading, merging and updating: it reads sub-model
 * sections, tidies symbols and links, and has missing symbols made. A document without a front end
 * goes through the same steps and skips only the showing.
 */
#include "engine/modelkit/model_diagram.h"

#include "engine/core/messages.h"
#include "engine/core/table_file.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/arrange.h"
#include "engine/modelkit/texts.h"

namespace qv {

bool MdlReadSubModelSections(FilStream& stream, GedDocument& document, OidMaps& maps) {
    while (const std::optional<std::string> name = TblReadNextTableName(stream)) {
        if (name == kSubModelObjectSection) return SubReadSubModelObjects(stream, document.model, maps);
        if (name != kSubModelSection) {
            // Leaves the unknown table to whichever reader takes the stream next.
            TblRewindToTable(stream);
            break;
        }
        if (!SubReadSubModels(stream, document.model, [&] { return document.NewModel(); })) return false;
    }
    return !stream.Failed();
}

void MdlShowMergedDiagram(GedDocument& document) {
    {
        // The inner block ends the pause's lifetime before ShowAll runs.
        const GedRedrawPause pause(document);
        if (document.options.autoAdjust) {
            SymEach(GrpListDeep(document.graph), [&](SymSymbol& symbol) { SymAdjustSize(document, symbol); });
        }
        LnkReattachLinks(document.graph, GrpScope::All, false);
    }
    if (document.frontEnd) document.frontEnd->ShowAll();
}

void MdlUpdateGraphics(GedDocument& document, const std::function<void(bool placeNodes)>& placeMissingSymbols) {
    const MsgAnswer answer = MsgAsk(text::kAskDefaultSymbols, MsgButtons::YesNoCancel);
    // Cancel leaves before any link or symbol is added.
    if (answer == MsgAnswer::Cancel) return;
    SubAddInnerLinks(document.model);
    placeMissingSymbols(answer == MsgAnswer::Yes);
    if (document.frontEnd) document.frontEnd->ShowAll();
}

}  // namespace qv
