// The development tool's settings of one column or domain, as its attribute dialog edits them: the styles it names,
// its label, heading, justifications and sizes, kept as KF_ attribute values, and the character case, kept as the
// object's own check parameters.
#pragma once

#include <string>
#include <string_view>

#include <vector>

#include "engine/devtool/styles.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/objects.h"

namespace qv {

enum class KfTextCase { Any, Lower, Upper };

// "(None)" in the dialog's lists is an empty text here.
struct KfColumnAttributes {
    std::string comment;
    std::string editCode;
    std::string formatCode;
    std::string validCode;
    std::string initialValue;
    std::string label;
    std::string labelJustify;  // Lower-cased, as the lists show them.
    std::string header;
    std::string headerJustify;
    std::string dataJustify;
    std::string width;
    std::string height;
    bool bitmap = false;
    KfTextCase textCase = KfTextCase::Any;
};

KfColumnAttributes KfReadColumnAttributes(const ExaAttributeSet& set, const PdmColumn& column);
KfColumnAttributes KfReadColumnAttributes(const ExaAttributeSet& set, const PdmDomain& domain);

// The styles that the lists offer the object: formats and rules of its type class, or all when it has no data type;
// edit styles of one kind, or of every kind for none.
std::vector<std::string> KfFormatNamesFor(ExaAttributeSet& set, const PdmColumn& column);
std::vector<std::string> KfFormatNamesFor(ExaAttributeSet& set, const PdmDomain& domain);
std::vector<std::string> KfValidRuleNamesFor(ExaAttributeSet& set, const PdmColumn& column);
std::vector<std::string> KfValidRuleNamesFor(ExaAttributeSet& set, const PdmDomain& domain);
std::vector<std::string> KfEditStyleNames(ExaAttributeSet& set, std::optional<KfEditStyleKind> kind);
std::optional<KfEditStyleKind> KfEditStyleKindNamed(ExaAttributeSet& set, std::string_view name);

// Stores every value and the case, and marks the model modified. A domain's case goes to each of its columns, and a
// column or domain whose case changes is marked modified. True when a value of a domain changed, so that the caller
// may give the domain's values to its columns. "(Default)" stores the name of the style made from the object's own
// format or check, when it has one to give; a style named gives its text, and a rule its message, to the object.
bool KfStoreColumnAttributes(ExaAttributeSet& set, PdmColumn& column, const KfColumnAttributes& attributes);
bool KfStoreColumnAttributes(ExaAttributeSet& set, PdmDomain& domain, const KfColumnAttributes& attributes);

}  // namespace qv
