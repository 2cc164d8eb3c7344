/*
 * Checks conceptual models and compares the log with the expected findings, then looks at the
 * dependency graph that finds circular dependence. CdmCheckModel writes headings, warnings and
 * errors to the log and returns false only for errors. The table test adds one flaw at a time to a
 * sound base model, so each finding can be traced to one rule. The last two tests build the graph
 * directly, for its edges and for the order of its nodes.
 */
#include "engine/cdm/check.h"

#include "engine/cdm/dependency_graph.h"
#include "engine/core/strings.h"
#include "support/cdm_builder.h"
#include "support/test_host.h"

namespace qv {
namespace {

class CdmCheck : public HostTest {
protected:
    // The lines between the headings.
    std::string Findings() const {
        std::string findings;
        for (const std::string& line : host.log.lines) {
            // Findings have a tab in each of their lines and headings have none, so the tab tells
            // them apart.
            if (line.find('\t') != std::string::npos) findings += line + "\n";
        }
        return findings;
    }
};

TEST_F(CdmCheck, AnEmptyModelIsCorrect) {
    CdmBuilder model;
    ObjSetName(model.Model(), "Shop");
    // The old line must be gone afterwards, since the whole log is compared.
    host.log.lines = {"From an earlier run"};
    EXPECT_TRUE(CdmCheckModel(model.Model()));
    EXPECT_EQ(LogText(),
              "Checking model \"Shop\" ... \n\nChecking Data Items ... \nChecking Entities ... \n"
              "Checking Relationships ...\n\nModel is correct, no error found.\n");
}

TEST_F(CdmCheck, EachRuleHasItsFinding) {
    const struct {
        void (*build)(CdmBuilder&);
        int errors;
        std::string_view findings;
    } cases[] = {
        {[](CdmBuilder& m) { m.DataItem("Spare"); }, 0, "Warning\t: Data item \"Spare\" is not used.\n"},
        {[](CdmBuilder& m) { m.Entity("B").Attribute("a"); }, 0, "Warning\t: Data item \"a\" is used several times.\n"},
        {[](CdmBuilder& m) { CdmCreateAssociationAttribute(m.Model(), m.Association("X", {}), m.DataItem("a")); }, 0,
         "Warning\t: Data item \"a\" is used several times.\n"},
        {[](CdmBuilder& m) { m.Entity("C"); }, 1,
         "Warning\t: Entity \"C\" has no Relationship.\nError\t: Entity \"C\" has no Attribute.\n"},
        {[](CdmBuilder& m) { m.Entity("C").Attribute("c"), m.Relationship("r", "A", "C"); }, 0,
         "Warning\t: Entity \"C\" has no Identifier.\n"},
        {[](CdmBuilder& m) { m.Relationship("r", "A", "C").Dependent(); }, 0, ""},
        {[](CdmBuilder& m) { m.Relationship("r", "C", "A").Dependent(); }, 1,
         "Error\t: Entity \"C\" has no Attribute.\n"},
        {[](CdmBuilder& m) { m.Inheritance("i", "A", {"C"}); }, 0, ""},
        {[](CdmBuilder& m) { m.Association("X", {"C"}).Links().First()->identifying = true; }, 0, ""},
        {[](CdmBuilder& m) { m.Relationship("r", "A", "A").Dependent(); }, 1,
         "Error\t: Entity \"A\" can not be dependent upon itself.\n"},
        {[](CdmBuilder& m) { m.Inheritance("i", "A", {"A"}); }, 1,
         "Error\t: Circular dependence between\n\t  Entity \"A\" and Entity \"A\".\n"},
        {[](CdmBuilder& m) {
             // Inheritance makes B depend on A, then C depends on B and A on C. The ring has three
             // links, but one error is reported, at the link from C to A that closes it.
             m.Inheritance("i", "A", {"B"});
             m.Relationship("r", "B", "C").Dependent();
             m.Relationship("s", "C", "A").Dependent();
         },
         1, "Error\t: Circular dependence between\n\t  Entity \"C\" and Entity \"A\".\n"},
    };
    for (const auto& c : cases) {
        CdmBuilder model;
        // A and B have identifiers and a relationship, so the base model alone gives no finding.
        model.Entity("A").Id("a");
        model.Entity("B").Id("b");
        model.Relationship("ab", "A", "B");
        c.build(model);
        // Warnings alone leave the result true; only the error count decides.
        EXPECT_EQ(CdmCheckModel(model.Model()), c.errors == 0) << c.findings;
        EXPECT_EQ(Findings(), c.findings);
        EXPECT_EQ(LogContains("there are 1 error(s)"), c.errors == 1) << c.findings;
    }
}

TEST_F(CdmCheck, ASubModelIsCheckedAloneAndWarningsCanBeLeftOut) {
    CdmBuilder model;
    model.Entity("Empty");
    MdlModel& subModel = MdlAttachSubModel(model.Model(), CdmCreateModel());
    SubAddObject(subModel, model.Entity("Lonely").Attribute("a"));
    // Lonely has neither a relationship nor an identifier, but those are warnings and are left
    // out. The entity Empty, outside the sub-model, must not count here; in the last check its
    // missing attribute is an error.
    EXPECT_TRUE(CdmCheckModel(subModel, false));
    EXPECT_EQ(Findings(), "");
    EXPECT_FALSE(CdmCheckModel(model.Model(), false));
}

TEST_F(CdmCheck, AnInheritanceStandsForTheRelationshipsParallelToIt) {
    CdmBuilder model;
    const CdmInheritance& inheritance = model.Inheritance("i", "A", {"B"});
    for (const char* child : {"B", "C", "C"}) model.Relationship("r", "A", child).Dependent();
    CheckReport report;
    const CdmDependencyGraph graph = CdmBuildDependencyGraph(model.Model(), report, false);
    const CdmDepNode* node = CdmDepFindNode(graph, model.Entity("A"));
    // Four links leave A, but the inheritance and the relationship to B share one edge. The two
    // relationships to C keep an edge each: 1 + 2 = 3.
    ASSERT_EQ(node->edges.size(), 3U);
    EXPECT_EQ(CdmDepFindEdge(*node, model.Entity("B"))->inheritance, &inheritance);
}

TEST_F(CdmCheck, ParentsComeFirstInADeepLatticeGivenInAnyOrder) {
    constexpr int kDepth = 3001;
    CdmBuilder model;
    for (int i = 0; i < kDepth; ++i) {
        // 1234 and 3001 have no common factor, so each level from 0 to 3000 comes up once, in
        // mixed order: 0, 1234, 2468, 701 and so on.
        const int level = i * 1234 % kDepth;
        // Steps of one and two let the number of paths grow like the Fibonacci numbers, so a walk
        // that visits a node once for each path would not end in reasonable time.
        for (int step : {1, 2}) model.Relationship("r", StrFromLong(level), StrFromLong(level + step)).Dependent();
    }
    model.Relationship("closes the circle", StrFromLong(kDepth), "0").Dependent();
    CheckReport report;
    const CdmDependencyGraph graph = CdmBuildDependencyGraph(model.Model(), report, false);
    EXPECT_EQ(report.ErrorCount(), 1);
    // Entities 3001 and 3002 exist too but have no node: 3002 is the parent of nothing, and 3001
    // only through the link that closes the circle.
    ASSERT_EQ(graph.nodes.size(), std::size_t{kDepth});
    // Each level is the parent of the next, so this is the only order that puts parents first.
    for (int i = 0; i < kDepth; ++i) ASSERT_EQ(graph.nodes[i].entity->Name(), StrFromLong(i));
}

}  // namespace
}  // namespace qv
