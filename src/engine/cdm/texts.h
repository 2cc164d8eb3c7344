// The texts of conceptual models.
#pragma once

#include "engine/core/text_id.h"

namespace qv::text {

// Each text pairs a number with its wording. No number occurs twice in this list, so a new text
// needs a fresh one. Classes have a full and a short wording, and some a plural as well.
inline constexpr Text kCdmModel{1001, "Model"};
inline constexpr Text kCdmModelShort{1002, "Model"};
inline constexpr Text kCdmEntity{1003, "Entity"};
inline constexpr Text kCdmEntityShort{1004, "Ent"};
inline constexpr Text kCdmAssociation{1005, "Association"};
inline constexpr Text kCdmAssociationShort{1006, "Assoc"};
inline constexpr Text kCdmDomain{1007, "Domain"};
inline constexpr Text kCdmDomainShort{1008, "Domn"};
inline constexpr Text kCdmDataItem{1009, "Data Item"};
inline constexpr Text kCdmDataItemShort{1010, "Data"};
inline constexpr Text kCdmEntityAttribute{1011, "Entity Attribute"};
inline constexpr Text kCdmEntityAttributeShort{1012, "Pent"};
inline constexpr Text kCdmEntityAttributes{1013, "Entity Attributes"};
inline constexpr Text kCdmAssociationAttribute{1014, "Association Attribute"};
inline constexpr Text kCdmAssociationAttributeShort{1015, "Pass"};
inline constexpr Text kCdmAssociationAttributes{1016, "Association Attributes"};
inline constexpr Text kCdmLink{1017, "Link"};
// This wording also ends up in data: the reader of model tables puts it in upper case before the
// stored id to form the code of a loaded link, as in LINK_12. Another wording would change those
// codes.
inline constexpr Text kCdmLinkShort{1018, "Link"};
inline constexpr Text kCdmRelationship{1019, "Relationship"};
inline constexpr Text kCdmRelationshipShort{1020, "Relation"};
inline constexpr Text kCdmInheritance{1021, "Inheritance"};
inline constexpr Text kCdmInheritanceShort{1022, "Inhr"};
inline constexpr Text kCdmInheritanceLink{1023, "Inheritance Link"};
inline constexpr Text kCdmInheritanceLinkShort{1024, "LinkInhr"};
inline constexpr Text kCdmInheritanceLinks{1025, "Inheritance Links"};
inline constexpr Text kCdmInheritanceRoot{1026, "Inheritance Root"};
inline constexpr Text kCdmInheritanceRootShort{1027, "RootInhr"};
inline constexpr Text kCdmInheritanceRoots{1028, "Inheritance Roots"};
inline constexpr Text kCdmRule{1029, "Business Rule"};
inline constexpr Text kCdmRuleShort{1030, "Rule"};
inline constexpr Text kCdmRules{1031, "Business Rules"};

inline constexpr Text kCdmFontEntityName{1051, "Entity Name"};
inline constexpr Text kCdmFontEntityIdentifiers{1052, "Entity Identifiers"};
// Worded like kCdmEntityAttributes but with a number of its own, so the two can't be told apart by
// their wording.
inline constexpr Text kCdmFontEntityAttributes{1053, "Entity Attributes"};
inline constexpr Text kCdmFontRelationshipName{1058, "Relationship Name"};

inline constexpr Text kCdmTypeTitle{1098, "Conceptual Data Model"};
// The name between percent signs is a variable, to be filled in before the text is shown. The
// untitled forms have none, so they suit a model without a name. The blanks at both ends belong to
// the wording.
inline constexpr Text kCdmTitle{1100, " CDM %@MODLNAME% "};
inline constexpr Text kCdmTitleUntitled{1101, " CDM (untitled) "};
inline constexpr Text kCdmSubTitle{1102, " Sub-CDM %@MODLNAME% "};
inline constexpr Text kCdmSubTitleUntitled{1103, " Sub-CDM (untitled) "};

inline constexpr Text kCdmCheckingModel{1107, "Checking model \"%@MODLNAME%\" ... "};
inline constexpr Text kCdmModelCorrect{1108, "Model is correct, no error found."};
inline constexpr Text kCdmModelIncorrect{1109, "Model is incorrect, there are %@NBERR% error(s)."};
inline constexpr Text kCdmCheckingDataItems{1114, "Checking Data Items ... "};
inline constexpr Text kCdmCheckingEntities{1115, "Checking Entities ... "};
inline constexpr Text kCdmCheckingRelationships{1116, "Checking Relationships ..."};
// The severity is part of the wording, with a tab before the colon, so changing a message from
// warning to error means editing its text.
inline constexpr Text kCdmEntityHasNoRelationship{1600, "Warning\t: Entity \"%@OBJTNAME%\" has no Relationship."};
inline constexpr Text kCdmEntityHasNoAttribute{1601, "Error\t: Entity \"%@OBJTNAME%\" has no Attribute."};
inline constexpr Text kCdmEntityHasNoIdentifier{1602, "Warning\t: Entity \"%@OBJTNAME%\" has no Identifier."};
// The first half of a message in two parts. It names no entity; the next text continues it,
// indented by a tab, with both ends of the circle.
inline constexpr Text kCdmCircularDependence{1615, "Error\t: Circular dependence between"};
// The variables here are OBJTNAM1 and OBJTNAM2, without the E that the link question further down
// has in OBJTNAME1 and OBJTNAME2. The two pairs are not interchangeable.
inline constexpr Text kCdmCircularDependenceEnds{1616, "\t  Entity \"%@OBJTNAM1%\" and Entity \"%@OBJTNAM2%\"."};
inline constexpr Text kCdmDependsOnItself{1617, "Error\t: Entity \"%@OBJTNAM1%\" can not be dependent upon itself."};
inline constexpr Text kCdmDataItemNotUsed{1618, "Warning\t: Data item \"%@OBJTNAME%\" is not used."};
inline constexpr Text kCdmDataItemUsedSeveralTimes{1619, "Warning\t: Data item \"%@OBJTNAME%\" is used several times."};

// OBJT stands for the code that was refused, and OBJTCODE for the object that already has it. The
// next text uses the same variables, so one set of values serves both.
inline constexpr Text kCdmIdentifierIsTaken{1502,
                                            "An Identifier with the code %OBJT% is already attached to %@THE% "
                                            "%@CLSSNAME% %@OBJTCODE%.Please choose another code."};
inline constexpr Text kCdmAttributeIsTaken{1503,
                                           "An Attribute with the code %OBJT% is already attached to %@THE% "
                                           "%@CLSSNAME% %@OBJTCODE%.Please choose another code."};

inline constexpr Text kCdmChooseModelToMerge{1121, "Choose the Name of Model to be Merged"};
// TableReader::AddsAnotherLink sets both variables just before it asks, so a variable renamed here
// must be renamed there.
inline constexpr Text kCdmAddAnotherLink{1123,
                                         "A Link already exists between the Entity \"%OBJTNAME1%\" and the Association "
                                         "\"%OBJTNAME2%\".Do you want to add a new Link ?"};
// Asked only after the question above was not answered with Yes. It has no variables: "this Link"
// is the one that the earlier question described.
inline constexpr Text kCdmReplaceLink{1124, "Do you want to replace this Link ?"};

}  // namespace qv::text
