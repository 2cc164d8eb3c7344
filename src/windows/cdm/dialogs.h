// The property dialogs and lists of conceptual objects. Each is true when it ended with OK. `model` is that of the
// window from which the dialog is opened, and may be a sub-model.
#pragma once

#include <windows.h>

#include "engine/cdm/document.h"
#include "engine/cdm/objects.h"

namespace qv {

bool CdmEditModelDefinition(HWND owner, MdlModel& model);
bool CdmEditEntity(HWND owner, MdlModel& model, CdmEntity& entity);
bool CdmEditAssociation(HWND owner, MdlModel& model, CdmAssociation& association);
bool CdmEditRelationship(HWND owner, MdlModel& model, CdmRelationship& relationship);
bool CdmEditInheritance(HWND owner, MdlModel& model, CdmInheritance& inheritance);
bool CdmEditInheritanceLink(HWND owner, MdlModel& model, CdmInheritanceLink& link);

// `name` is the one being typed for the object; its own when empty.
bool CdmEditEntityAttributes(HWND owner, CdmEntity& entity, std::string_view name = {});
bool CdmListDataItemReferences(HWND owner, const CdmDataItem& item, std::string_view name = {});
bool CdmListDataItems(HWND owner, MdlModel& model);
bool CdmListEntities(HWND owner, CdmDocument& document);

}  // namespace qv
