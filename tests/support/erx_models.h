// ERX files that both imports read: a small one of two entities, and generated ones of any size, with every kind of
// object that the imports know.
#pragma once

#include "support/erx_file.h"

namespace qv {

// Two entities joined by a relationship, a domain with a rule and its values; DO_TD and DO_TV as given, and one
// display.
ErxFile ErxSmallModel(int32_t database = 174, int32_t version = 7);

struct ErxModelShape {
    int32_t entities = 120;
    int32_t attributes = 7;  // Of each entity, its key included; the first tenth have one more.
    int32_t database = 174;  // 174 Oracle 7, 173 Sybase.
};

// Entities in pairs joined by relationships of every type and cardinality, whose keys migrate; two subtype categories;
// thirty domains in two generations with every property; rules with lists of values and table constraints; keys,
// indexes and alternate keys with their sort orders; tablespaces and options for Oracle, segments for Sybase; begin,
// end and table scripts; three subject areas with five displays; colours, fonts and free texts.
ErxFile ErxGeneratedModel(const ErxModelShape& shape = {});

}  // namespace qv
