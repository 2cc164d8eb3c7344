/*
 * Copies a domain's properties and extended attributes to its columns, and a column's extended
 * attributes back to a domain.
 */
#include "engine/pdm/domains.h"

#include "engine/core/messages.h"
#include "engine/pdm/model.h"
#include "engine/pdm/texts.h"

namespace qv {
namespace {

// Copies nothing when the source's root model has no attribute set.
void CopyAttributeValues(ObjHeader& target, const ObjHeader& source) {
    if (ExaAttributeSet* set = PdmRoot(source).attributes.get()) ExaCopyValuesFromObject(*set, target, source);
}

}  // namespace

void PdmApplyDomainToColumn(PdmColumn& column, PdmDomain& domain) {
    DomApply(column, domain);
    CopyAttributeValues(column, domain);
}

void PdmPropagateDomainToColumns(PdmDomain& domain) {
    ObjSetNameCodeVars(domain);
    if (!MsgConfirm(text::kPdmAskModifyDomainColumns)) return;
    // Collects the tables so that one with three columns of the domain is redrawn once, after all
    // its columns have changed.
    ObjSet tables;
    for (PdmColumn& column : DomUsers<PdmColumn>(domain)) {
        PdmApplyDomainToColumn(column, domain);
        if (const PdmTable* table = column.Table()) tables.Add(*table);
    }
    for (const ObjHeader& table : tables.List()) ObjRedrawSymbols(table);
}

void PdmCopyAttributesToDomain(PdmDomain& domain, const PdmColumn& column) {
    CopyAttributeValues(domain, column);
}

}  // namespace qv
