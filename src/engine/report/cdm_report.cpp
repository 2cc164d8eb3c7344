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
constexpr int32_t kLabelLimit = 80;

int32_t Width(int32_t characters) {
    return characters * kRptCell;
}

template <typename T>
ObjList<T> RootSorted(const RptReport& report) {
    return MdlListObjectsSorted<T>(report.reported, report.SortKey());
}
template <typename T>
ObjList<T> ScopeSorted(const RptReport& report) {
    return MdlListOfClassSorted<T>(report.reported, report.SortKey());
}

std::string_view CodeOf(const ObjHeader* object) {
    return object ? object->Code().view() : std::string_view();
}
std::string_view NameOf(const ObjHeader* object) {
    return object ? object->Name().view() : std::string_view();
}

std::string DataTypeOf(const CdmDataItem* item) {
    return item ? CdmFormatDataType(*item) : std::string();
}

// ---- Model card and lists

std::string TimeOf(int64_t time) {
    return time != 0 ? DatFormatTime(time, {DatPart::Date, DatPart::Clock}) : std::string();
}

bool WriteModelCard(RptReport& report) {
    const MdlModel& model = report.reported;
    if (!RptWriteHeading(report, "Model Card")) return false;
    RptCardOptions always;
    always.pageBreak = true;  // An empty line before every line, whatever the cards do.
    RptCardBox box(report, always);
    const std::string author = StrCat(model.author, "        Version : ", model.version);
    const std::string dates = StrCat(TimeOf(model.created), "        Modified On : ", TimeOf(model.modified));
    if (!box.OpenBody({4, 18, 20}) || !box.Line("Project Name", model.projectName) ||
        !box.Line("Project Code", model.projectCode) || !box.Line("Name", model.Name()) ||
        !box.Line("Code", model.Code()) || !box.Line("Label", model.label, kLabelLimit) ||
        !box.Line("Author", author) || !box.Line("Created On", dates) || !box.Close()) {
        return false;
    }
    if (!RptWriteObjectDescription(report, model) || !RptWriteObjectAnnotation(report, model)) return false;
    return !report.PageBreak() || RptFlushPage(report.document);
}

bool WriteRuleList(RptReport& report) {
    bool named = false;
    const RptTableShape shape{[&](RptBlock& block) {
        named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Type", 12, Width(12), false, false);
        RptAddColumn(block, "Expr", 1, Width(4), false, false);
        RptAddColumn(block, "U", 1, Width(1), false, false);
        return named;
    }};
    return RptWriteListSection(
        report, "List of Business Rules", false, shape, RootSorted<CdmRule>(report), [&](const CdmRule& rule) {
            const RptNameCells cells = RptNameCellsOf(report, rule);
            const bool expression = !rule.clientExpression.empty() || !rule.serverExpression.empty();
            return RptAddRow(report.document, {cells.first, cells.second, RulGetTypeName(rule.type).substr(0, 40),
                                               RptYes(expression), RptYes(!rule.AttachedObjects().empty())});
        });
}

bool WriteDomainList(RptReport& report) {
    const RptTableShape shape{[](RptBlock& block) {
        RptAddColumn(block, "Name", 30, Width(30));
        RptAddColumn(block, "Code", 30, Width(30));
        RptAddColumn(block, "Type", 30, Width(8));
        return true;
    }};
    return RptWriteListSection(
        report, "List of Domains", false, shape, RootSorted<CdmDomain>(report), [&](const CdmDomain& domain) {
            return RptAddRow(report.document, {domain.Name().view(), domain.Code().view(), CdmFormatDataType(domain)});
        });
}

bool WriteDataItemList(RptReport& report) {
    bool named = false;
    const RptTableShape shape{[&](RptBlock& block) {
        named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Type", 30, Width(8));
        return named;
    }};
    return RptWriteListSection(
        report, "List of Data items", false, shape, RootSorted<CdmDataItem>(report), [&](const CdmDataItem& item) {
            const RptNameCells cells = RptNameCellsOf(report, item);
            return RptAddRow(report.document, {cells.first, cells.second, CdmFormatDataType(item)});
        });
}

bool WriteEntityList(RptReport& report) {
    const RptTableShape shape{[&](RptBlock& block) {
        const bool named = RptAddNameColumns(report, block);
        RptAddColumn(block, "Number", 8, Width(8));
        return named;
    }};
    return RptWriteListSection(
        report, "List of Entities", false, shape, ScopeSorted<CdmEntity>(report), [&](const CdmEntity& entity) {
            const RptNameCells cells = RptNameCellsOf(report, entity);
            return RptAddRow(report.document, {cells.first, cells.second, RptNumber(entity.occurrences)});
        });
}

bool WriteRelationshipList(RptReport& report) {
    const RptTableShape shape{[&](RptBlock& block) { return RptAddNameColumns(report, block); }};
    return RptWriteListSection(report, "List of Relationships", true, shape, ScopeSorted<CdmRelationship>(report),
                               [&](const CdmRelationship& relationship) {
                                   const RptNameCells cells = RptNameCellsOf(report, relationship);
                                   return RptAddRow(report.document, {cells.first, cells.second});
                               });
}

// ---- Cards

// A sub-table under a card, written only when it gets a row.
class SubTable {
public:
    SubTable(RptReport& report, RptTableShape shape) : report_(report), shape_(std::move(shape)) {}
    ~SubTable() = default;

    [[nodiscard]] bool Row(const std::vector<std::string>& cells) {
        if (!open_ && !Open()) return false;
        return RptAddRow(report_.document, cells);
    }
    [[nodiscard]] bool EmptyRow() { return Row({std::string()}); }
    bool HasRows() const { return open_; }
    [[nodiscard]] bool Close() { return !open_ || RptCloseTable(report_.document); }

private:
    bool Open() {
        open_ = true;
        return RptSkipLines(report_.document, 1) && RptOpenShapedTable(report_, block_, shape_);
    }

    RptReport& report_;
    RptTableShape shape_;
    RptBlock block_;
    bool open_ = false;
};

bool WriteExpression(RptReport& report, std::string_view title, const MemBlock& expression) {
    return expression.empty() || RptWriteTextBlock(report, title, expression, false);
}

bool WriteRuleCard(RptReport& report, const CdmRule& rule, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Rule);
    RptCardBox box(report, options);
    if (!box.Open("Business Rule Card", rule.Name(), first) || !box.Line("Name", rule.Name()) ||
        !box.Line("Code", rule.Code()) || !box.Line("Label", rule.label, kLabelLimit) ||
        !box.Line("Type", RulGetTypeName(rule.type), 40) || !box.Close()) {
        return false;
    }
    if ((options.description && !RptWriteObjectDescription(report, rule)) ||
        (options.clientExpression && !WriteExpression(report, "Client Expression:", rule.clientExpression)) ||
        (options.serverExpression && !WriteExpression(report, "Server Expression:", rule.serverExpression)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, rule))) {
        return false;
    }
    if (options.reference) {
        SubTable table(report, {[](RptBlock& block) {
                                    RptAddColumn(block, "Reference", 20, Width(20));
                                    RptAddColumn(block, "Name", 30, Width(30));
                                    RptAddColumn(block, "Code", 30, Width(30));
                                    return true;
                                },
                                1, 2});
        for (const ObjHeader& object : rule.AttachedObjects()) {
            if (!table.Row({ClsGetName(object.Class()), object.Name().str(), object.Code().str()})) return false;
        }
        if (!table.Close()) return false;
    }
    return box.Finish();
}

// The entity and association attributes whose data item is of each domain, in model order.
using DomainUses = std::unordered_map<const CdmDomain*, std::vector<const ObjLink*>>;

DomainUses FindDomainUses(const MdlModel& root) {
    DomainUses uses;
    for (const ObjHeader& object : MdlListObjects(root)) {
        const CdmDataItem* item = nullptr;
        if (const auto* attribute = ObjCast<CdmEntityAttribute>(&object)) item = attribute->DataItem();
        if (const auto* attribute = ObjCast<CdmAssociationAttribute>(&object)) item = attribute->DataItem();
        const CdmDomain* domain = item ? item->domain.Get() : nullptr;
        if (domain && !domain->IsDeleted()) uses[domain].push_back(static_cast<const ObjLink*>(&object));
    }
    return uses;
}

bool WriteDomainCard(RptReport& report, const DomainUses& uses, const CdmDomain& domain, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Domain);
    RptCardBox box(report, options);
    if (!box.Open("Domain Card", domain.Name(), first) || !box.Line("Name", domain.Name()) ||
        !box.Line("Code", domain.Code()) ||
        !box.Line("Type", RptTypeLine(domain.dataType, domain.length, domain.precision), kLabelLimit) || !box.Close()) {
        return false;
    }
    if (options.rules && !RptWriteObjectRules(report, domain, false)) return false;
    if (options.checks && !RptWriteCheckParams(report.document, domain, nullptr, "")) return false;
    if (options.reference) {
        SubTable table(report, {[](RptBlock& block) {
                                    RptAddColumn(block, "Reference", 12, Width(12));
                                    RptAddColumn(block, "Name", 30, Width(30));
                                    RptAddColumn(block, "Attribute Name", 30, Width(30));
                                    return true;
                                },
                                1, 2});
        const auto found = uses.find(&domain);
        for (const ObjLink* use : found == uses.end() ? std::vector<const ObjLink*>() : found->second) {
            const bool entity = ObjCast<CdmEntityAttribute>(use) != nullptr;
            if (!table.Row({entity ? "Entity" : "Association", std::string(NameOf(use->End1())),
                            std::string(NameOf(use->End2()))})) {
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
    if (domain && domain->IsDeleted()) domain = nullptr;
    if (!box.Open("Data item Card", item.Name(), first) || !box.Line("Name", item.Name()) ||
        !box.Line("Code", item.Code()) || !box.Line("Label", item.label, kLabelLimit) ||
        (domain && !box.Line("Domain", domain->Code())) ||
        !box.Line("Type", RptTypeLine(item.dataType, item.length, item.precision), kLabelLimit) || !box.Close()) {
        return false;
    }
    if ((options.rules && !RptWriteObjectRules(report, item, false)) ||
        (options.description && !RptWriteObjectDescription(report, item)) ||
        (options.annotation && !RptWriteObjectAnnotation(report, item)) ||
        (options.checks && !RptWriteCheckParams(report.document, item, nullptr, ""))) {
        return false;
    }
    if (options.reference) {
        SubTable table(report, {[&](RptBlock& block) {
                                    RptAddColumn(block, "Reference", 12, Width(12));
                                    return RptAddNameColumns(report, block);
                                },
                                1, 2});
        for (const CdmEntityAttribute& attribute : ObjDependants<CdmEntityAttribute>(item)) {
            const CdmEntity* entity = attribute.Entity();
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
    std::string_view role;
    bool many;
    bool mandatory;
};
Side SideOf(const CdmRelationship& relationship, bool second) {
    return second ? Side{relationship.role2, relationship.many2, relationship.mandatory2}
                  : Side{relationship.role1, relationship.many1, relationship.mandatory1};
}

bool WriteEntityAttributes(RptReport& report, const CdmEntity& entity, const RptCardOptions& options) {
    const ObjList<CdmEntityAttribute> attributes = entity.Attributes();
    if (options.members && !attributes.empty()) {
        bool named = false;
        SubTable table(report, {[&](RptBlock& block) {
                           named = RptAddNameColumns(report, block, {"Attribute Name", "Code", "Attribute Code"});
                           RptAddColumn(block, "Type", 30, Width(8), true, false);
                           RptAddColumn(block, "I", 1, Width(1), false, false);
                           RptAddColumn(block, "M", 1, Width(1), false, false);
                           return named;
                       }});
        for (const CdmEntityAttribute& attribute : attributes) {
            const CdmDataItem* item = attribute.DataItem();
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
            const std::string_view domainCode = domain && !domain->IsDeleted() ? domain->Code().view() : "";
            if (!RptWriteCheckParams(report.document, *item, item, domainCode)) return false;
        }
    }
    return true;
}

bool WriteEntityRelationships(RptReport& report, const CdmEntity& entity) {
    SubTable table(report, {[](RptBlock& block) {
                       RptAddColumn(block, "Reference", 30, Width(30));
                       RptAddColumn(block, "Code", 30, Width(30));
                       RptAddColumn(block, "Card", 4, Width(4));
                       RptAddColumn(block, "R", 1, Width(1), false, false);
                       return true;
                   }});
    for (const CdmRelationship& relationship : entity.Relationships()) {
        if (table.HasRows() && !table.EmptyRow()) return false;
        const bool second = relationship.Entity2() == &entity;
        const CdmEntity* other = relationship.Entity1() == &entity ? relationship.Entity2() : relationship.Entity1();
        const Side side = SideOf(relationship, second);
        const std::string card{side.mandatory ? '1' : '0', ',', side.many ? 'n' : '1'};
        if (!table.Row({std::string(NameOf(other)), std::string(CodeOf(other)), card,
                        std::string(RptYes(relationship.dependent))})) {
            return false;
        }
        if (!side.role.empty() && !table.Row({StrCat("(", side.role, ")"), "", "", ""})) return false;
    }
    return table.Close();
}

bool WriteEntityCard(RptReport& report, const CdmEntity& entity, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Entity);
    RptCardBox box(report, options);
    RptDocument& document = report.document;
    const std::string number = entity.occurrences > 0 ? std::to_string(entity.occurrences) : " ";
    if (!box.Open("Entity Card", entity.Name(), first, {4, 14, 16, 30}) || !box.Line("Name", entity.Name()) ||
        !box.Line("Code", entity.Code()) || !box.Line("Label", entity.label, kLabelLimit) || !box.EmptyLine() ||
        !RptWriteText(document, "Number", {Bold, LeadingTab}) || !RptWriteText(document, ":", LeadingTab) ||
        !RptWriteText(document, number, LeadingTab) || !RptWriteText(document, "Generate Table", {Bold, LeadingTab}) ||
        !RptWriteText(document, "  :  ") || !RptWriteText(document, RptYesNo(entity.generate), LineEnd) ||
        !box.Close()) {
        return false;
    }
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
    const auto item = [&](std::string_view text) {
        return RptWriteText(document, StrCat("      ", text), {LeadingTab, LineEnd});
    };
    if (!box.EmptyLine() || !RptWriteText(document, "Generation Mode", {Bold, LeadingTab}) ||
        !RptWriteText(document, "  :  ", LineEnd) || (parent.generate && !item("Generate Parent Entity"))) {
        return false;
    }
    if (childrenGenerated &&
        (!item("Generate Child Entities") || !item(inheritance.inheritAll ? "Inherite All" : "Inherite Identifiers"))) {
        return false;
    }
    if (!box.EmptyLine()) return false;
    if (!childrenGenerated) return true;
    const std::string type =
        StrCat(inheritance.specifierType, "        Length : ", std::to_string(inheritance.specifierLength));
    return RptWriteText(document, "Specifying Attribute", {Bold, LeadingTab}) &&
           RptWriteText(document, "  :  ", LineEnd) && item(StrCat("Name : ", inheritance.specifierName)) &&
           item(StrCat("Code : ", inheritance.specifierCode)) && item(StrCat("Type : ", type)) && box.EmptyLine();
}

bool WriteInheritanceCard(RptReport& report, const CdmInheritance& inheritance, const CdmEntity& parent, bool first) {
    const RptCardOptions& options = report.Card(RptCard::Inheritance);
    RptCardBox box(report, options);
    bool childrenGenerated = false;
    for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
        if (link.Child() && link.Child()->generate) childrenGenerated = true;
    }
    RptDocument& document = report.document;
    if (!box.Open("Inheritance Card", inheritance.Name(), first) || !box.Line("Name", inheritance.Name()) ||
        !box.Line("Label", inheritance.label, kLabelLimit) || !box.RunOn("Generic Entity Name", parent.Name()) ||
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
    SubTable table(report, {[&](RptBlock& block) {
                       RptAddColumn(block, "Child Entity Name", 30,
                                    RptListWidth(report, RptListColumn::NameInNameCode));
                       RptAddColumn(block, "Code", 30, RptListWidth(report, RptListColumn::CodeInNameCode));
                       RptAddColumn(block, "Number", 8, Width(8));
                       return true;
                   }});
    for (const CdmInheritanceLink& link : inheritance.ChildLinks()) {
        const CdmEntity* child = link.Child();
        if (child && !table.Row({child->Name().str(), child->Code().str(), RptNumber(link.number)})) return false;
    }
    return table.Close() && box.Finish();
}

bool WriteRuleCards(RptReport& report) {
    return RptWriteCards<CdmRule>(
        report, RptCard::Rule, [&] { return RootSorted<CdmRule>(report); },
        [&](const CdmRule& rule, bool first) { return WriteRuleCard(report, rule, first); });
}

bool WriteDomainCards(RptReport& report) {
    const DomainUses uses = report.Card(RptCard::Domain).reference ? FindDomainUses(report.Root()) : DomainUses();
    return RptWriteCards<CdmDomain>(
        report, RptCard::Domain, [&] { return RootSorted<CdmDomain>(report); },
        [&](const CdmDomain& domain, bool first) { return WriteDomainCard(report, uses, domain, first); });
}

bool WriteDataItemCards(RptReport& report) {
    return RptWriteCards<CdmDataItem>(
        report, RptCard::DataItem, [&] { return RootSorted<CdmDataItem>(report); },
        [&](const CdmDataItem& item, bool first) { return WriteDataItemCard(report, item, first); });
}

bool WriteEntityCards(RptReport& report) {
    return RptWriteCards<CdmEntity>(
        report, RptCard::Entity, [&] { return ScopeSorted<CdmEntity>(report); },
        [&](const CdmEntity& entity, bool first) { return WriteEntityCard(report, entity, first); });
}

bool WriteRelationshipCards(RptReport& report) {
    return RptWriteCards<CdmRelationship>(
        report, RptCard::Relationship, [&] { return ScopeSorted<CdmRelationship>(report); },
        [&](const CdmRelationship& relationship, bool first) {
            return WriteRelationshipCard(report, relationship, first);
        });
}

// By their parents in the report's order. An inheritance whose parent is gone has no card.
bool WriteInheritanceCards(RptReport& report) {
    const RptCardSelection& selection = report.settings.Selection(RptCard::Inheritance);
    const ObjSet chosen = selection ? ObjSet(*selection) : ObjSet();
    bool first = true;
    for (const CdmEntity& entity : ScopeSorted<CdmEntity>(report)) {
        for (const CdmInheritance& inheritance : entity.Inheritances()) {
            const CdmEntity* parent = inheritance.Parent();
            if (!parent || parent->IsDeleted() || (selection && !chosen.Contains(inheritance))) continue;
            if (!WriteInheritanceCard(report, inheritance, *parent, first)) return false;
            first = false;
        }
    }
    return true;
}

bool WriteAnnotationList(RptReport& report) {
    if (!RptWriteHeading(report, "List of Annotations")) return false;
    RptDocument& document = report.document;
    const MdlModel& model = report.reported;
    if (!RptWriteClassAnnotations<CdmDataItem>(document, model) ||
        !RptWriteClassAnnotations<CdmEntity>(document, model) ||
        !RptWriteClassAnnotations<CdmAssociation>(document, model) ||
        !RptWriteClassAnnotations<CdmRelationship>(document, model) ||
        !RptWriteClassAnnotations<CdmInheritance>(document, model)) {
        return false;
    }
    return !report.PageBreak() || RptFlushPage(document);
}

template <bool RptSections::* Flag>
bool Section(const RptModelSettings& settings) {
    return settings.sections.*Flag;
}
template <RptCard Card>
bool CardSection(const RptModelSettings& settings) {
    return settings.Card(Card).section;
}

using S = RptSections;
constexpr RptSectionRow kSections[] = {
    {Section<&S::titlePage>, [](RptReport& report) { return RptWriteTitlePage(report, "Conceptual Data Model"); }},
    {Section<&S::graphics>, RptWriteReportGraphics},
    {Section<&S::modelCard>, WriteModelCard},
    {Section<&S::ruleList>, WriteRuleList},
    {Section<&S::domainList>, WriteDomainList},
    {Section<&S::dataItemList>, WriteDataItemList},
    {Section<&S::entityList>, WriteEntityList},
    {Section<&S::relationshipList>, WriteRelationshipList},
    {CardSection<RptCard::Rule>, WriteRuleCards},
    {CardSection<RptCard::Domain>, WriteDomainCards},
    {CardSection<RptCard::DataItem>, WriteDataItemCards},
    {CardSection<RptCard::Entity>, WriteEntityCards},
    {CardSection<RptCard::Relationship>, WriteRelationshipCards},
    {CardSection<RptCard::Inheritance>, WriteInheritanceCards},
    {Section<&S::notes>, WriteAnnotationList},
    {Section<&S::contents>, [](RptReport& report) { return RptWriteToc(report.document); }},
};

}  // namespace

bool RptWriteCdmReport(const RptSettings& output, RptModelSettings& settings, MdlModel& windowModel) {
    return RptWriteModelReport(output, settings, windowModel, kSections);
}

}  // namespace qv
