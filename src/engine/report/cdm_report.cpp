// The sections of the conceptual model report. Business rules, domains and data items are the whole model's; entities,
// relationships and inheritances follow the reported model, which may be a sub-model.
#include <unordered_map>

#include "engine/cdm/objects.h"
#include "engine/core/dates.h"
#include "engine/core/strings.h"
#include "engine/modelkit/data_types.h"
#include "engine/report/building_blocks.h"
#include "engine/report/model_reports.h"
#include "engine/report/model_sections.h"

namespace qv {
namespace {

using enum RptStyle;

// An attribute may have no data item; its type cell is then empty, so the row can still be
// written.
std::string DataTypeOf(const CdmDataItem* item) {
    return item ? CdmFormatDataType(*item) : std::string();
}

// ---- Lists

bool WriteDomainList(RptReport& report) {
    // Sets up the columns in the order in which the row writer below supplies its cells: name,
    // code, type. A column added here needs a cell at the same place in RptAddRow.
    const RptTableShape shape{[](RptBlock& block) {
        RptAddColumn(block, "Name", 30, RptCells(30));
        RptAddColumn(block, "Code", 30, RptCells(30));
        RptAddColumn(block, "Type", 30, RptCells(8));
        return true;
    }};
    return RptWriteListSection(
        report, "List of Domains", false, shape, RptRootSorted<CdmDomain>(report), [&](const CdmDomain& domain) {
            return RptAddRow(report.document, {domain.Name().view(), domain.Code().view(), CdmFormatDataType(domain)});
        });
}

bool WriteDataItemList(RptReport& report) {
    bool named = false;
    const RptTableShape shape{[&](RptBlock& block) {
        // The name columns and the cells from RptNameCellsOf both depend on the report, so the two
        // calls belong together. The Type column is added whatever the result, which is then
        // handed back as the outcome of the whole shape.
        named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Type", 30, RptCells(8));
        return named;
    }};
    return RptWriteListSection(
        report, "List of Data items", false, shape, RptRootSorted<CdmDataItem>(report), [&](const CdmDataItem& item) {
            const RptNameCells cells = RptNameCellsOf(report, item);
            return RptAddRow(report.document, {cells.first, cells.second, CdmFormatDataType(item)});
        });
}

bool WriteEntityList(RptReport& report) {
    // The callback supplies the number shown for each entity, here its count of occurrences.
    return RptWriteNumberedList(report, "List of Entities", false, RptScopeSorted<CdmEntity>(report),
                                [](const CdmEntity& entity) { return entity.occurrences; });
}

bool WriteRelationshipList(RptReport& report) {
    const RptTableShape shape{[&](RptBlock& block) { return RptAddNameColumns(report, block); }};
    return RptWriteListSection(report, "List of Relationships", true, shape, RptScopeSorted<CdmRelationship>(report),
                               [&](const CdmRelationship& relationship) {
                                   const RptNameCells cells = RptNameCellsOf(report, relationship);
                                   return RptAddRow(report.document, {cells.first, cells.second});
                               });
}

// ---- Cards

// The entity and association attributes whose data item is of each domain, in model order.
using DomainUses = std::unordered_map<const CdmDomain*, std::vector<const ObjLink*>>;

// One pass over the model collects the uses of every domain, so that a card needs only a lookup
// instead of a scan of its own. The map holds plain pointers into the model, so the model must not
// lose these objects while the map is in use.
DomainUses FindDomainUses(const MdlModel& root) {
    DomainUses uses;
    for (const ObjHeader& object : MdlListObjects(root)) {
        const CdmDataItem* item = nullptr;
        // An object is at most one of the two attribute classes. For any other object item stays
        // null, and the object is skipped below.
        if (const auto* attribute = ObjCast<CdmEntityAttribute>(&object)) item = attribute->DataItem();
        if (const auto* attribute = ObjCast<CdmAssociationAttribute>(&object)) item = attribute->DataItem();
        const CdmDomain* domain = item ? item->domain.Get() : nullptr;
        // A deleted domain counts as no domain. The cast to ObjLink is valid because a domain is
        // found only through an item, and an item only through one of the two attribute classes.
        if (domain && !domain->IsDeleted()) uses[domain].push_back(static_cast<const ObjLink*>(&object));
    }
    return uses;
}

bool WriteDomainCard(RptReport& report, const DomainUses& uses, const CdmDomain& domain, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Domain);
    RptCardBox box(report, options);
    if (!RptWriteDomainHead(report, box, domain, first)) return false;
    if (options.reference) {
        RptSubTable table(report, {[](RptBlock& block) {
                                       RptAddColumn(block, "Reference", 12, RptCells(12));
                                       RptAddColumn(block, "Name", 30, RptCells(30));
                                       RptAddColumn(block, "Attribute Name", 30, RptCells(30));
                                       return true;
                                   },
                                   1, 2});
        // A domain that nothing uses has no key in the map. It is then treated as an empty list,
        // and the table gets no rows.
        const auto found = uses.find(&domain);
        for (const ObjLink* use : found == uses.end() ? std::vector<const ObjLink*>() : found->second) {
            // The map mixes both attribute classes, so the class is tested again to label the row.
            // End1 fills the Name column and End2 the Attribute Name column.
            const bool entity = ObjCast<CdmEntityAttribute>(use) != nullptr;
            if (!table.Row({entity ? "Entity" : "Association", std::string(RptNameOf(use->End1())),
                            std::string(RptNameOf(use->End2()))})) {
                return false;
            }
        }
        if (!table.Close()) return false;
    }
    return box.Finish(2);
}

bool WriteDataItemCard(RptReport& report, const CdmDataItem& item, bool first) {
    const RptCardOptions& options = report.Card(RptCard::DataItem);
    RptCardBox box(report, options);
    const CdmDomain* domain = item.domain.Get();
    // From here on, a deleted domain is handled like a missing one, and the Domain line is left
    // out of the card.
    if (domain && domain->IsDeleted()) domain = nullptr;
    if (!box.Open("Data item Card", item.Name(), first) || !box.Line("Name", item.Name()) ||
        !box.Line("Code", item.Code()) || !box.Line("Label", item.label, kRptLabelLimit) ||
        (domain && !box.Line("Domain", domain->Code())) ||
        !box.Line("Type", RptTypeLine(item.dataType, item.length, item.precision), kRptLabelLimit) || !box.Close()) {
        return false;
    }
    // Each option guards its writer through short-circuiting: an option that is off skips the call
    // and does not count as a failure. The check block gets no object and no domain, because the
    // card above already shows the item's name and its domain's code.
    if ((options.rules && !RptWriteObjectRules(report, item, false)) ||
        (options.description && !RptWriteObjectDescription(report, item)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, item)) ||
        (options.checks && !RptWriteCheckParams(report.document, item.Checks(), nullptr, ""))) {
        return false;
    }
    if (options.reference) {
        RptSubTable table(report, {[&](RptBlock& block) {
                                       RptAddColumn(block, "Reference", 12, RptCells(12));
                                       return RptAddNameColumns(report, block);
                                   },
                                   1, 2});
        // The uses come straight from the item's dependants, with no map as for domains. Entities
        // are listed first and associations after them.
        for (const CdmEntityAttribute& attribute : ObjDependants<CdmEntityAttribute>(item)) {
            const CdmEntity* entity = attribute.Entity();
            // An attribute without an entity still gets its row, with empty name cells.
            const RptNameCells cells = entity ? RptNameCellsOf(report, *entity) : RptNameCells();
            if (!table.Row({"Entity", std::string(cells.first), std::string(cells.second)})) return false;
        }
        for (const CdmAssociationAttribute& attribute : ObjDependants<CdmAssociationAttribute>(item)) {
            const CdmAssociation* association = attribute.Association();
            const RptNameCells cells = association ? RptNameCellsOf(report, *association) : RptNameCells();
            if (!table.Row({"Association", std::string(cells.first), std::string(cells.second)})) return false;
        }
        if (!table.Close()) return false;
    }
    return box.Finish();
}

// The side of a relationship at which an entity stands: the second when it is the second entity.
struct Side {
    // A view only: the text belongs to the relationship, so a Side must not outlive it.
    std::string_view role;
    bool many;
    bool mandatory;
};
// Keeps the three values of one end together, so that a role from one end cannot be paired with
// the cardinality of the other.
Side SideOf(const CdmRelationship& relationship, bool second) {
    return second ? Side{relationship.role2, relationship.many2, relationship.mandatory2}
                  : Side{relationship.role1, relationship.many1, relationship.mandatory1};
}

// Goes through the attributes once for each kind of output, so that the table comes first,
// followed by all the rules, all the descriptions, all the annotations and last the check
// parameters. Merging the loops would interleave these texts by attribute.
bool WriteEntityAttributes(RptReport& report, const CdmEntity& entity, const RptCardOptions& options) {
    const ObjList<CdmEntityAttribute> attributes = entity.Attributes();
    // An entity without attributes gets no table, not even the column headings.
    if (options.members && !attributes.empty()) {
        bool named = false;
        RptSubTable table(report, {[&](RptBlock& block) {
                              named = RptAddNameColumns(report, block, {"Attribute Name", "Code", "Attribute Code"});
                              RptAddColumn(block, "Type", 30, RptCells(8), true, false);
                              RptAddColumn(block, "I", 1, RptCells(1), false, false);
                              RptAddColumn(block, "M", 1, RptCells(1), false, false);
                              return named;
                          }});
        for (const CdmEntityAttribute& attribute : attributes) {
            const CdmDataItem* item = attribute.DataItem();
            // An attribute without a data item keeps its row: the name and type cells are empty,
            // but the identifier and mandatory marks are still shown.
            const RptNameCells cells = item ? RptNameCellsOf(report, *item) : RptNameCells();
            if (!table.Row({std::string(cells.first), std::string(cells.second), DataTypeOf(item),
                            std::string(RptYes(attribute.identifier)), std::string(RptYes(attribute.mandatory))})) {
                return false;
            }
        }
        if (!table.Close()) return false;
    }
    for (const CdmEntityAttribute& attribute : attributes) {
        const CdmDataItem* item = attribute.DataItem();
        // The rules are those of the data item, not of the attribute, so an item used by several
        // entities has them repeated under each one.
        if (item && options.memberRules && !RptWriteObjectRules(report, *item, false)) return false;
    }
    for (const CdmEntityAttribute& attribute : attributes) {
        const CdmDataItem* item = attribute.DataItem();
        if (item && options.memberDescriptions && !RptWriteObjectDescription(report, *item, true)) return false;
    }
    for (const CdmEntityAttribute& attribute : attributes) {
        const CdmDataItem* item = attribute.DataItem();
        if (item && options.memberAnnotations && !RptWriteObjectAnnotation(report, *item, true)) return false;
    }
    if (options.checks) {
        for (const CdmEntityAttribute& attribute : attributes) {
            const CdmDataItem* item = attribute.DataItem();
            if (!item) continue;
            const CdmDomain* domain = item->domain.Get();
            // An empty code makes the check block leave out its Domain line. A domain alone is
            // enough to make the block appear, even when the item has no other check set.
            const std::string_view domainCode = domain && !domain->IsDeleted() ? domain->Code().view() : "";
            // Here the item is passed as the object, so that each block names the item it belongs
            // to; several of them may follow one another under one entity.
            if (!RptWriteCheckParams(report.document, item->Checks(), item, domainCode)) return false;
        }
    }
    return true;
}

bool WriteEntityRelationships(RptReport& report, const CdmEntity& entity) {
    RptSubTable table(report, {[](RptBlock& block) {
                          RptAddColumn(block, "Reference", 30, RptCells(30));
                          RptAddColumn(block, "Code", 30, RptCells(30));
                          RptAddColumn(block, "Card", 4, RptCells(4));
                          RptAddColumn(block, "R", 1, RptCells(1), false, false);
                          return true;
                      }});
    for (const CdmRelationship& relationship : entity.Relationships()) {
        // A blank row separates two relationships; none stands before the first.
        if (table.HasRows() && !table.EmptyRow()) return false;
        // The side shown is the one at which this entity stands, while name and code are those of
        // the entity at the other end. When a relationship joins an entity to itself, both tests
        // hold: the second side is shown, and the other entity is the entity itself.
        const bool second = relationship.Entity2() == &entity;
        const CdmEntity* other = relationship.Entity1() == &entity ? relationship.Entity2() : relationship.Entity1();
        const Side side = SideOf(relationship, second);
        // The braces build the string from single characters, minimum first: mandatory and many
        // gives "1,n", optional and not many gives "0,1".
        const std::string card{side.mandatory ? '1' : '0', ',', side.many ? 'n' : '1'};
        if (!table.Row({std::string(RptNameOf(other)), std::string(RptCodeOf(other)), card,
                        std::string(RptYes(relationship.dependent))})) {
            return false;
        }
        // The role goes in a row of its own under the entity's name, in parentheses. The other
        // cells are passed as empty strings, since a row here has four cells.
        if (!side.role.empty() && !table.Row({StrCat("(", side.role, ")"), "", "", ""})) return false;
    }
    return table.Close();
}

bool WriteEntityCard(RptReport& report, const CdmEntity& entity, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Entity);
    RptCardBox box(report, options);
    RptDocument& document = report.document;
    // A count of zero or less is shown as a blank, not as a number.
    const std::string number = entity.occurrences > 0 ? std::to_string(entity.occurrences) : " ";
    // The number and the Generate Table answer share one line, so they are written piece by piece
    // into the open box, and only the last piece ends the line. The tab stops given to Open
    // position these pieces, so a further LeadingTab piece needs a stop to go with it.
    if (!box.Open("Entity Card", entity.Name(), first, {4, 14, 16, 30}) || !box.Line("Name", entity.Name()) ||
        !box.Line("Code", entity.Code()) || !box.Line("Label", entity.label, kRptLabelLimit) || !box.EmptyLine() ||
        !RptWriteText(document, "Number", {Bold, LeadingTab}) || !RptWriteText(document, ":", LeadingTab) ||
        !RptWriteText(document, number, LeadingTab) || !RptWriteText(document, "Generate Table", {Bold, LeadingTab}) ||
        !RptWriteText(document, "  :  ") || !RptWriteText(document, RptYesNo(entity.generate), LineEnd) ||
        !box.Close()) {
        return false;
    }
    // These parts follow once the box is closed. WriteEntityAttributes is called without a guard
    // because it tests the member and check options itself.
    if ((options.rules && !RptWriteObjectRules(report, entity, false)) ||
        (options.description && !RptWriteObjectDescription(report, entity)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, entity)) ||
        !WriteEntityAttributes(report, entity, options) ||
        (options.reference && !WriteEntityRelationships(report, entity))) {
        return false;
    }
    return box.Finish();
}

bool WriteArrow(RptReport& report, RptCardBox& box, std::string_view label, const Side& side) {
    RptDocument& document = report.document;
    // "one" is padded to the width of "many", so both texts place the comma in the same column:
    // "many , mandatory" and "one  , optional".
    const std::string occurrence = StrCat(side.many ? "many , " : "one  , ", side.mandatory ? "mandatory" : "optional");
    return box.EmptyLine() && RptWriteText(document, label, {Bold, LeadingTab}) &&
           RptWriteText(document, "  :", LineEnd) && box.Indented("Label", side.role) &&
           box.Indented("Occurrence", occurrence);
}

bool WriteRelationshipCard(RptReport& report, const CdmRelationship& relationship, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Relationship);
    RptCardBox box(report, options);
    const CdmEntity* entity1 = relationship.Entity1();
    const CdmEntity* entity2 = relationship.Entity2();
    // An end without an entity loses only its own line. The two arrows are written in any case:
    // the one from Entity1 uses the first side's role and cardinality, the one from Entity2 the
    // second side's.
    if (!box.Open("Relationship Card", relationship.Name(), first, {4, 14, 16, 30, 32}) ||
        !box.Line("Name", relationship.Name()) || !box.Line("Code", relationship.Code()) ||
        (entity1 && !box.Line("Entity1", entity1->Name())) || (entity2 && !box.Line("Entity2", entity2->Name())) ||
        !box.RunOn("Entity2 is dependent on Entity1", RptYesNo(relationship.dependent), 1) ||
        !WriteArrow(report, box, "Entity1 --> Entity2", SideOf(relationship, false)) ||
        !WriteArrow(report, box, "Entity2 --> Entity1", SideOf(relationship, true)) || !box.Close()) {
        return false;
    }
    if ((options.rules && !RptWriteObjectRules(report, relationship, false)) ||
        (options.description && !RptWriteObjectDescription(report, relationship)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, relationship))) {
        return false;
    }
    return box.Finish();
}

bool WriteGenerationMode(RptReport& report, RptCardBox& box, const CdmInheritance& inheritance, const CdmEntity& parent,
                         bool childrenGenerated) {
    RptDocument& document = report.document;
    // Writes one entry on a line of its own, with six extra blanks to set it under its heading.
    const auto item = [&](std::string_view text) {
        return RptWriteText(document, StrCat("      ", text), {LeadingTab, LineEnd});
    };
    if (!box.EmptyLine() || !RptWriteText(document, "Generation Mode", {Bold, LeadingTab}) ||
        !RptWriteText(document, "  :  ", LineEnd) || (parent.generate && !item("Generate Parent Entity"))) {
        return false;
    }
    // The choice between inheriting all attributes or only the identifiers is printed just when
    // some child is generated, along with the line for the children.
    if (childrenGenerated &&
        (!item("Generate Child Entities") || !item(inheritance.inheritAll ? "Inherite All" : "Inherite Identifiers"))) {
        return false;
    }
    if (!box.EmptyLine()) return false;
    // The specifying attribute is described only for generated children, so the card's generation
    // part ends here without them.
    if (!childrenGenerated) return true;
    // Type and length share one entry: a type of INT with length 4 is printed as "Type : INT",
    // eight blanks and "Length : 4".
    const std::string type =
        StrCat(inheritance.specifierType, "        Length : ", std::to_string(inheritance.specifierLength));
    return RptWriteText(document, "Specifying Attribute", {Bold, LeadingTab}) &&
           RptWriteText(document, "  :  ", LineEnd) && item(StrCat("Name : ", inheritance.specifierName)) &&
           item(StrCat("Code : ", inheritance.specifierCode)) && item(StrCat("Type : ", type)) && box.EmptyLine();
}

bool WriteInheritanceCard(RptReport& report, const CdmInheritance& inheritance, const CdmEntity& parent, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Inheritance);
    RptCardBox box(report, options);
    // One generated child is enough to set this. Links without a child are ignored, and an
    // inheritance without links leaves it false.
    bool childrenGenerated = false;
    for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
        if (link.Child() && link.Child()->generate) childrenGenerated = true;
    }
    RptDocument& document = report.document;
    if (!box.Open("Inheritance Card", inheritance.Name(), first) || !box.Line("Name", inheritance.Name()) ||
        !box.Line("Label", inheritance.label, kRptLabelLimit) || !box.RunOn("Generic Entity Name", parent.Name()) ||
        !box.RunOn("Generic Entity Code", parent.Code()) ||
        !box.RunOn("Mutually exclusive between child Entities", RptYesNo(inheritance.exclusive)) || !box.EmptyLine() ||
        !WriteGenerationMode(report, box, inheritance, parent, childrenGenerated) || !RptCloseParagraph(document)) {
        return false;
    }
    if ((options.rules && !RptWriteObjectRules(report, inheritance, false)) ||
        (options.description && !RptWriteObjectDescription(report, inheritance)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, inheritance))) {
        return false;
    }
    // The child table depends on no card option, unlike the reference tables of the other cards.
    RptSubTable table(report, {[&](RptBlock& block) {
                          RptAddColumn(block, "Child Entity Name", 30,
                                       RptListWidth(report, RptListColumn::NameInNameCode));
                          RptAddColumn(block, "Code", 30, RptListWidth(report, RptListColumn::CodeInNameCode));
                          RptAddColumn(block, "Number", 8, RptCells(8));
                          return true;
                      }});
    for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
        const CdmEntity* child = link.Child();
        // A link without a child gives no row at all, whereas the attribute tables keep a row with
        // empty cells.
        if (child && !table.Row({child->Name().str(), child->Code().str(), RptNumber(link.number)})) return false;
    }
    return table.Close() && box.Finish();
}

bool WriteDomainCards(RptReport& report) {
    // The scan of the whole model is made once, before the first card, and only if the cards show
    // references. Otherwise the map stays empty, and WriteDomainCard does not look at it.
    const DomainUses uses = report.Card(RptCard::Domain).reference ? FindDomainUses(report.Root()) : DomainUses();
    return RptWriteCards<CdmDomain>(
        report, RptCard::Domain, [&] { return RptRootSorted<CdmDomain>(report); },
        [&](const CdmDomain& domain, bool first) { return WriteDomainCard(report, uses, domain, first); });
}

bool WriteDataItemCards(RptReport& report) {
    return RptWriteCards<CdmDataItem>(
        report, RptCard::DataItem, [&] { return RptRootSorted<CdmDataItem>(report); },
        [&](const CdmDataItem& item, bool first) { return WriteDataItemCard(report, item, first); });
}

bool WriteEntityCards(RptReport& report) {
    // Takes two callbacks: one gives the sorted entities, the other writes the card of one entity
    // and learns whether it is the first.
    return RptWriteCards<CdmEntity>(
        report, RptCard::Entity, [&] { return RptScopeSorted<CdmEntity>(report); },
        [&](const CdmEntity& entity, bool first) { return WriteEntityCard(report, entity, first); });
}

bool WriteRelationshipCards(RptReport& report) {
    return RptWriteCards<CdmRelationship>(
        report, RptCard::Relationship, [&] { return RptScopeSorted<CdmRelationship>(report); },
        [&](const CdmRelationship& relationship, bool first) {
            return WriteRelationshipCard(report, relationship, first);
        });
}

// By their parents in the report's order. An inheritance whose parent is gone has no card.
bool WriteInheritanceCards(RptReport& report) {
    // No selection means that every inheritance is wanted, while a selection that is set but empty
    // admits none. The two cases must stay apart, which is why selection is tested again in the
    // loop and not only the set built from it.
    const RptCardSelection& selection = report.settings.Selection(RptCard::Inheritance);
    const ObjSet chosen = selection ? ObjSet(*selection) : ObjSet();
    bool first = true;
    // The outer loop sets the order: cards follow the sorted entities, and under each entity the
    // inheritances it lists. An entity outside the reported model therefore brings no cards.
    for (const CdmEntity& entity : RptScopeSorted<CdmEntity>(report)) {
        for (const CdmInheritance& inheritance : entity.Inheritances()) {
            const CdmEntity* parent = inheritance.Parent();
            if (!parent || parent->IsDeleted() || (selection && !chosen.Contains(inheritance))) continue;
            if (!WriteInheritanceCard(report, inheritance, *parent, first)) return false;
            // Cleared only after a card has been written, so inheritances that were skipped do not
            // use up the first position.
            first = false;
        }
    }
    return true;
}

bool WriteAnnotationList(RptReport& report) {
    // The heading comes before any search for annotations, so it appears even when no object has
    // one.
    if (!RptWriteHeading(report, "List of Annotations")) return false;
    RptDocument& document = report.document;
    const MdlModel& model = report.reported;
    // The classes come in this fixed order, and objects are sorted by name or code only within
    // their class. Objects without an annotation are passed over.
    if (!RptWriteClassAnnotations<CdmDataItem>(document, model) ||
        !RptWriteClassAnnotations<CdmEntity>(document, model) ||
        !RptWriteClassAnnotations<CdmAssociation>(document, model) ||
        !RptWriteClassAnnotations<CdmRelationship>(document, model) ||
        !RptWriteClassAnnotations<CdmInheritance>(document, model)) {
        return false;
    }
    return !report.PageBreak() || RptFlushPage(document);
}

using S = RptSections;
// Each row pairs a test of the settings with the writer of that section. The contents stand last
// because the document's entries are gathered while the other sections are written; a section
// placed after them could not be listed.
constexpr RptSectionRow kSections[] = {
    {RptSectionOn<&S::titlePage>, [](RptReport& report) { return RptWriteTitlePage(report, "Conceptual Data Model"); }},
    {RptSectionOn<&S::graphics>, RptWriteReportGraphics},
    {RptSectionOn<&S::modelCard>,
     [](RptReport& report) { return RptWriteModelCard(report, std::nullopt, {}, nullptr); }},
    {RptSectionOn<&S::ruleList>, RptWriteRuleList<CdmRule>},
    {RptSectionOn<&S::domainList>, WriteDomainList},
    {RptSectionOn<&S::dataItemList>, WriteDataItemList},
    {RptSectionOn<&S::entityList>, WriteEntityList},
    {RptSectionOn<&S::relationshipList>, WriteRelationshipList},
    {RptCardOn<RptCard::Rule>, RptWriteRuleCards<CdmRule>},
    {RptCardOn<RptCard::Domain>, WriteDomainCards},
    {RptCardOn<RptCard::DataItem>, WriteDataItemCards},
    {RptCardOn<RptCard::Entity>, WriteEntityCards},
    {RptCardOn<RptCard::Relationship>, WriteRelationshipCards},
    {RptCardOn<RptCard::Inheritance>, WriteInheritanceCards},
    {RptSectionOn<&S::notes>, WriteAnnotationList},
    {RptSectionOn<&S::contents>, RptWriteContents},
};

}  // namespace

// The section table is all that this report adds; the settings and the model are passed on
// unchanged to the shared report writer, whose result is returned.
bool RptWriteCdmReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel) {
    return RptWriteModelReport(output, settings, windowModel, kSections);
}

}  // namespace qv
