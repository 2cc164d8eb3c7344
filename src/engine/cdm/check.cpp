/*
 * Runs the checks of a conceptual model in a fixed order, data items, entities, then
 * relationships, and gathers the findings in one report. Each check writes under the heading line
 * put out just before it, so heading and check must stay together. The report's End gives the
 * verdict that is returned.
 */
#include "engine/cdm/check.h"

#include <algorithm>

#include "engine/cdm/dependency_graph.h"

namespace qv {
namespace {

void CheckDataItems(const MdlModel& scope, CheckReport& report) {
    for (const CdmDataItem& item : MdlListOfClass<CdmDataItem>(scope)) {
        // A data item's only dependants are attributes.
        const auto uses = std::ranges::count(item.AllDependants(), false, &ObjLink::IsDeleted);
        // Deleted attributes do not count. One use gives no finding, none or two and more give a
        // warning each.
        if (uses == 0) report.Warning(text::kCdmDataItemNotUsed, item);
        if (uses > 1) report.Warning(text::kCdmDataItemUsedSeveralTimes, item);
    }
}

bool IsRelated(const CdmEntity& entity) {
    return !entity.Relationships().empty() || !entity.ParentLinks().empty() || !entity.Inheritances().empty() ||
           !ObjDependants<CdmLink>(entity).empty();
}

// Such an entity takes its identifier from another, and so needs no attribute of its own.
bool IsDependent(const CdmEntity& entity) {
    // Only the second entity of a dependent relationship depends on the other; being the first end
    // does not excuse an entity from having attributes.
    const auto dependsBy = [&](const CdmRelationship& r) { return r.dependent && r.Entity2() == &entity; };
    return !entity.ParentLinks().empty() || std::ranges::any_of(entity.Relationships(), dependsBy) ||
           std::ranges::any_of(ObjDependants<CdmLink>(entity), &CdmLink::identifying);
}

void CheckEntities(const MdlModel& scope, CheckReport& report) {
    for (const CdmEntity& entity : MdlListOfClass<CdmEntity>(scope)) {
        if (!IsRelated(entity)) report.Warning(text::kCdmEntityHasNoRelationship, entity);
        // The relationship warning comes before this skip, so it is tested for dependent entities
        // too.
        if (IsDependent(entity)) continue;
        const ObjList<CdmEntityAttribute> attributes = entity.Attributes();
        if (attributes.empty()) {
            report.Error(text::kCdmEntityHasNoAttribute, entity);
        } else if (std::ranges::none_of(attributes, &CdmEntityAttribute::identifier)) {
            report.Warning(text::kCdmEntityHasNoIdentifier, entity);
        }
    }
}

}  // namespace

bool CdmCheckModel(const MdlModel& scope, bool listWarnings) {
    CheckReport report(listWarnings);
    report.Begin(text::kCdmCheckingModel, scope);
    report.Line(text::kCdmCheckingDataItems);
    CheckDataItems(scope, report);
    report.Line(text::kCdmCheckingEntities);
    CheckEntities(scope, report);
    report.Line(text::kCdmCheckingRelationships);
    // The graph is built here for its findings, which go to the report; the graph itself is not
    // kept.
    CdmBuildDependencyGraph(scope, report, true);
    return report.End(text::kCdmModelCorrect, text::kCdmModelIncorrect);
}

}  // namespace qv
