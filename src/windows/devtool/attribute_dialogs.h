// The edition's dialogs of the development tool's own attributes of the model, columns and domains, and what opens
// them: commands of the physical model and the Extended buttons of the property dialogs, which outside the edition
// open the plain values dialog.
#pragma once

#include <windows.h>

namespace qv {

class PdmColumn;
class PdmDomain;
class PdmModel;
class PdmReference;
class PdmTable;
class PdmView;

// On the root of the model given. True after OK.
bool KfOpenModelAttrDialog(HWND owner, PdmModel& model);
// Null: the first object of the list. True after OK.
bool KfOpenTableAttrDialog(HWND owner, PdmModel& model, PdmTable* table);
bool KfOpenViewAttrDialog(HWND owner, PdmModel& model, PdmView* view);
bool KfOpenReferenceAttrDialog(HWND owner, PdmModel& model, PdmReference* reference);
// Null: the first column of the first table, or the first domain. True after OK.
bool KfOpenColumnAttrDialog(HWND owner, PdmModel& model, PdmColumn* column);
bool KfOpenDomainAttrDialog(HWND owner, PdmModel& model, PdmDomain* domain);

// In the edition only; nothing otherwise.
bool KfAddAttributeDialogs();

}  // namespace qv
