/*
 * Writes the object sections in a fixed order, from a whole model or from a chosen set. Both
 * public functions fill a Contents, which WriteTables asks for the rows of each class. Owners and
 * ends go before the rows that refer to them, because the reader resolves references as it goes.
 */
#include "engine/cdm/sections.h"
#include "engine/cdm/tables.h"

namespace qv {
namespace {

// The objects to write: all of a model's, or a choice.
struct Contents {
    template <typename T>
    ObjList<T> Rows() const {
        // A chosen list is taken as it stands; only the whole model is asked for its deleted
        // objects explicitly.
        return RowsToWrite(chosen ? chosen->List<T>() : MdlListObjectsOfClass<T>(model, Deleted::Include));
    }

    const MdlModel& model;
    const ObjSet* chosen = nullptr;
};

bool WriteTables(FilStream& stream, const Contents& contents) {
    // Kept because it serves twice: as rows, and as the owners by which attributes are numbered.
    const ObjList<CdmEntity> entities = contents.Rows<CdmEntity>();
    // The chain stops at the first section that fails.
    return TblWriteSection(stream, kCdmModelSection, std::span(&contents.model, 1)) &&
           TblWriteSection(stream, kCdmDomainSection, contents.Rows<CdmDomain>()) &&
           TblWriteSection(stream, kCdmDataItemSection, contents.Rows<CdmDataItem>()) &&
           TblWriteSection(stream, kCdmEntitySection, entities) &&
           TblWriteSection(stream, kCdmRelationshipSection, contents.Rows<CdmRelationship>()) &&
           TblWriteSection(stream, kCdmEntityAttributeSection, NumberedByOwner<CdmEntityAttribute>(entities)) &&
           TblWriteSection(stream, kCdmInheritanceSection, contents.Rows<CdmInheritance>()) &&
           TblWriteSection(stream, kCdmInheritanceLinkSection, contents.Rows<CdmInheritanceLink>()) &&
           TblWriteSection(stream, kCdmRuleSection, NumberedInOrder(contents.Rows<CdmRule>()));
}

}  // namespace

bool CdmWriteModelTables(FilStream& stream, const MdlModel& model) {
    return WriteTables(stream, {MdlGetRoot(model)});
}

bool CdmWriteModelTables(FilStream& stream, const MdlModel& model, const ObjSet& objects) {
    return WriteTables(stream, {MdlGetRoot(model), &objects});
}

}  // namespace qv
