// Reads any bytes as a definition file, then puts its type patterns and its option template to work.
#include "engine/dbms/definition.h"
#include "engine/dbms/options.h"
#include "support/memory_host.h"

// Sends whatever parses through type conversion and the option tree without comparing any result,
// so a failure shows only as a crash or abort in the called code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace qv;
    static TestHost host;
    const std::string_view bytes = StrFromBytes({data, size});
    // The second argument is the input's latter half: 5 bytes give the last 3, and an empty input
    // gives an empty view.
    const std::optional<DbmDefinition> definition = DbmParseDefinition(bytes, bytes.substr(size / 2));
    if (!definition) return 0;

    for (const TypPatternPair& pair : definition->physicalToConceptual) {
        // A value without a conversion falls back to the pair's own pattern text, so every pair
        // reaches the type parser.
        TypParseTypeText(TypMapConvert(definition->conceptualToPhysical, pair.value).value_or(pair.pattern.str()));
    }
    const auto& [optionTemplate, defaultText] = definition->tableOptions;
    OptOptionTree tree = OptBuildOptionTree(optionTemplate);
    OptLoadFormattedText(tree, OptParseOptionText(optionTemplate, defaultText, true));
    const std::string unmatched = OptLoadFormattedText(tree, defaultText);
    OptPropagateComposites(tree);
    OptStripTemplateMarkers(OptFormatOptionText(tree, unmatched));
    return 0;
}
