/*
 * Builds two ERX models as rows in an ErxFile: a small one written out by hand and a large one
 * whose size comes from a shape. In both, rows point at each other by number, so an id named in
 * one section has to be written in another. The generator works most numbers out from fixed bases
 * and an entity's place, which lets its steps name the same entity, attribute or relationship
 * without passing lists around. Long texts and indexes are numbered as they are added instead.
 * Nothing in it is random.
 */
#include "support/erx_models.h"

#include "engine/core/strings.h"

namespace qv {

ErxFile ErxSmallModel(int32_t database, int32_t version) {
    using namespace erx;
    // The database changes only its own option and this target code; the rest stays the same, so
    // VARCHAR2(20) is there for either target.
    const std::string target = database == 173 ? "\"TD_SY\"" : "\"TD_OR\"";
    ErxFile file;
    file.Option("DO_TD", database).Option("DO_TV", version);
    // Entity 10 points at text 100 in its last field, and rule 600 points at text 700.
    file.Text(100, "Who buys").Text(700, "@VALUE > 0");
    file.Rows(kErwinEntitySection, {"1,10,\"ET_IE\",\"Customer\",0,100", "1,11,\"ET_IE\",\"Order\",0,0"});
    // Attribute 101 is there twice: as entity 10's own, with relationship 0, and as the copy that
    // relationship 300 brings into entity 11. Both rows keep the id, so it takes the relationship
    // or the entity to tell them apart.
    file.Rows(kErwinEauSection, {
                                    "1,101,0,\"RT_OA\",\"cust_id\",10,\"ET_IE\",1,0,0,\"AT_PK\",\"\",1,501",
                                    "1,102,0,\"RT_OA\",\"name\",10,\"ET_IE\",2,0,0,\"AT_NK\",\"\",2,0",
                                    "1,111,0,\"RT_OA\",\"order_id\",11,\"ET_IE\",1,0,0,\"AT_PK\",\"\",1,0",
                                    "1,101,300,\"RT_NI\",\"cust_id\",11,\"ET_IE\",2,0,0,\"AT_NK\",\"\",2,501",
                                });
    file.Rows(kErwinRelationshipSection,
              {"1,300,\"RT_NI\",10,\"ET_IE\",11,\"ET_IE\",0,\"places\",\"DR_SN\",\"UR_SN\",\"CT_PR\",\"NR_NN\""});
    file.Rows(kRelPhysPropSection, {StrCat("1,300,\"RT_NI\",", target, ",\"FK_ORDER_CUST\"")});
    // Domain 501 has no type of its own and names 500 as its parent. For cust_id the way goes from
    // attribute 101 to domain 501 and on to 500, which has VARCHAR2(20); CD_NUL and rule 600 are
    // on 501 itself.
    file.Rows(kDomainSection, {"1,500,\"DT_STR\",\"String\",0,0,0", "1,501,\"DT_USR\",\"Code\",500,0,1"});
    file.Rows(kDomainPropValueSection,
              {
                  StrCat("1,500,\"DT_STR\",", target, ",\"CD_TYP\",0,0,0,0,\"VARCHAR2(20)\",0"),
                  StrCat("1,501,\"DT_USR\",", target, ",\"CD_NUL\",0,0,1,0,\"\",0"),
                  StrCat("1,501,\"DT_USR\",", target, ",\"CD_VAL\",0,0,0,600,\"\",0"),
              });
    file.Rows(kCsValidationRuleSection, {"1,600,\"VR_SVR\",\"Positive\",0,700,0,\"\""});
    // M has a wording and F an empty one, so that both cases occur.
    file.Rows(kCsValidValuesSection, {"1,600,\"VR_SVR\",\"M\",0,\"Male\"", "1,600,\"VR_SVR\",\"F\",0,\"\""});
    file.Rows(kSubjectSection, {"1,1,\"Main\",0,\"Ann\",0,0"});
    file.Rows(kDisplaySection, {"1,1,2,0,\"Display1\",0,\"\",0,0,0,0,0,0,0,0,0,0,0,\"\",\"\""});
    return file;
}

}  // namespace qv

namespace qv {
namespace {

using namespace erx;

// The lengths of these three lists, 24, 5 and 7, are written out as numbers where the lists are
// indexed, so a list that grows or shrinks needs those numbers changed too.
constexpr std::string_view kWords[] = {"Customer", "Order",   "Product",   "Invoice",  "Supplier", "Shipment",
                                       "Payment",  "Account", "Address",   "Contract", "Employee", "Store",
                                       "Region",   "Carrier", "Warehouse", "Category", "Discount", "Return",
                                       "Refund",   "Ledger",  "Budget",    "Project",  "Task",     "Vendor"};
constexpr std::string_view kAreas[] = {"Sales", "Stock", "Finance", "People", "Service"};
constexpr std::string_view kAttributes[] = {"name", "code", "note", "created on", "amount", "status", "rank"};
// The bases keep the ids apart: entities start at 1000 and reach the categories at 5000 only with
// more than 4000 of them, relationships start at 20,000, and attributes lie far above at 100,000.
constexpr int32_t kEntityBase = 1000;
constexpr int32_t kAttributeBase = 100'000;
constexpr int32_t kRelationshipBase = 20'000;
constexpr int32_t kDomainBase = 500;
constexpr int32_t kRuleBase = 600;
constexpr int32_t kTextBase = 700;
constexpr int32_t kCategoryBase = 5000;

// A quote inside the text is not doubled, so the texts used here must have none. An empty text
// still gives two quote characters, which Row relies on.
std::string Q(std::string_view text) {
    return StrCat("\"", text, "\"");
}

std::string N(int64_t number) {
    return std::to_string(number);
}

// A row from its fields, each already written as the file holds it.
template <typename... Fields>
std::string Row(const Fields&... fields) {
    // The comma is left out as long as the row is empty, so the first field must not be an empty
    // string. Row(N(1), Q("")) gives 1,"" with both fields in place.
    std::string row;
    ((row += (row.empty() ? "" : ","), row += fields), ...);
    return row;
}

// Fills one ErxFile step by step. The shape needs at least nine entities, so that the five
// children of the categories exist, and three attributes, since the keys use the first three. The
// ids have room for ten attributes, counting the extra one that some entities get. Make is meant
// for a single call: rows add up in the file, and a second call would write them again.
class Generator {
public:
    explicit Generator(const ErxModelShape& shape)
        : shape_(shape), target_(shape.database == 173 ? "TD_SY" : "TD_OR") {}

    ErxFile Make() {
        file_.Option("DO_TD", shape_.database).Option("DO_TV", 7).Option("DO_SON", 1).Option("DO_COW", 3);
        // Diagram has to come after Categories, which fills links_. The other steps share only ids
        // that can be worked out, but their order decides which numbers the texts get.
        Rules();
        Domains();
        Entities();
        Relationships();
        Categories();
        Keys();
        Physical();
        ToolStyles();
        Scripts();
        Diagram();
        return file_;
    }

private:
    std::string EntityName(int32_t i) const {
        // The areas and words give 120 different names, and after that a number is added: entity
        // 25 is "Stock Order" and entity 145 is "Stock Order 1".
        const std::string name = StrCat(kAreas[(i / 24) % 5], " ", kWords[i % 24]);
        return i < 120 ? name : StrCat(name, " ", N(i / 120));
    }
    int32_t Entity(int32_t i) const { return kEntityBase + i; }
    // Takes the entity's place, not its id. Entity 3's third attribute is 100,032, and an eleventh
    // would get 100,040, the id of entity 4's first.
    int32_t Attribute(int32_t entity, int32_t j) const { return kAttributeBase + entity * 10 + j; }
    int32_t Pairs() const { return shape_.entities / 2; }
    std::string Target() const { return Q(target_); }

    int32_t Text(std::string_view text) {
        // Numbers follow the order of the calls, from 700 on. C++ leaves open in which order the
        // arguments of one call are worked out, so a row must use the id returned here and not one
        // counted by hand.
        const int32_t id = kTextBase + texts_++;
        file_.Text(id, text);
        return id;
    }

    void Rules() {
        const std::string_view rules[] = {"@VALUE > 0", "@VALUE between 1 and 10", "@VALUE in ('A', 'B')",
                                          "@VALUE <> ''", "@VALUE >= 0"};
        // The development tool's edition also reads the client's rules of the rules that the client checks.
        const std::string_view clientRules[] = {"@col > 0", "", "", "", "@col >= 0 and @column < 9"};
        // The client's text is added first, so rule 600 points at texts 700 and 701, while rule
        // 601 has 0 for the client and 702 for its own condition.
        for (int32_t i = 0; i < 5; ++i) {
            const int32_t clientRule = clientRules[i].empty() ? 0 : Text(clientRules[i]);
            file_.Rows(kCsValidationRuleSection,
                       {Row(N(1), N(kRuleBase + i), Q("VR_SVR"), Q(StrCat("Rule ", N(i))), N(clientRule),
                            N(Text(rules[i])), N(i % 2), Q(i == 4 ? "Not negative" : ""))});
        }
        // Checked by the client only: indexed, but no rule of the model.
        file_.Rows(kCsValidationRuleSection, {Row(N(1), N(kRuleBase + 5), Q("VR_SVR"), Q("Client only"),
                                                  N(Text("@col > 1")), N(Text("@VALUE > 1")), N(2), Q(""))});
        // The values of rules 602 and 603. A wording stands in the row itself or, for B, in a text
        // with a line break that the row names by id; the field not used is 0 or empty.
        file_.Rows(kCsValidValuesSection,
                   {Row(N(1), N(kRuleBase + 2), Q("VR_SVR"), Q("A"), N(0), Q("Active")),
                    Row(N(1), N(kRuleBase + 2), Q("VR_SVR"), Q("B"), N(Text("Blocked\nfor good")), Q("")),
                    Row(N(1), N(kRuleBase + 3), Q("VR_SVR"), Q("Y"), N(0), Q("Yes"))});
        // Domains name these two by their ids, 550 and 551, in their CD_DEF rows.
        file_.Rows(kErwinDefaultSection,
                   {Row(N(1), N(550), Q("DEFVAL"), Q("zero"), N(Text("0")), N(Text("0"))),
                    Row(N(1), N(551), Q("DEFVAL"), Q("today"), N(Text("date")), N(Text("sysdate")))});
    }

    // Five roots that only lend their types, ten children of theirs and fifteen grandchildren.
    void Domains() {
        const std::string_view types[] = {"VARCHAR2(40)", "NUMBER(10)", "DATE", "NUMBER(12,2)", "CHAR(1)"};
        for (int32_t i = 0; i < 30; ++i) {
            const int32_t id = kDomainBase + i;
            // Domain 517 has 505 + 17 % 10 = 512 as its parent, and 512 has 500 + 12 % 5 = 502, so
            // 517 gets its type, DATE, from two levels up. Domains 515, 518, 521, 524 and 527 have
            // a type of their own instead.
            const int32_t parent = i < 5 ? 0 : i < 15 ? kDomainBase + i % 5 : kDomainBase + 5 + i % 10;
            const int32_t definition = i % 6 == 5 ? Text(StrCat("What domain ", N(i), " holds")) : 0;
            file_.Rows(kDomainSection, {Row(N(1), N(id), Q("DT_USR"), Q(StrCat("Domain ", N(i))), N(parent),
                                            N(definition), N(i < 5 ? 0 : 1))});
            std::vector<std::string> properties;
            const auto property = [&](std::string_view type, int32_t integer, int32_t reference,
                                      std::string_view text) {
                properties.push_back(Row(N(1), N(id), Q("DT_USR"), Target(), Q(type), N(0), N(0), N(integer),
                                         N(reference), Q(text), N(0)));
            };
            if (i < 5) property("CD_TYP", 0, 0, types[i]);
            if (i >= 15 && i % 3 == 0) property("CD_TYP", 0, 0, "VARCHAR2(80)");
            if (i % 4 == 1) property("CD_NUL", 1, 0, "");
            // The parent, 501, has 1 here, so this is the case where a child's own value differs
            // from the one lent to it.
            if (i == 6) property("CD_NUL", 0, 0, "");
            if (i % 7 == 3) property("CD_DEF", 0, 550 + i % 2, "");
            // Domain 507 gets rule 602, which has a list of valid values, and domain 512 gets rule
            // 600, which is a condition only.
            if (i == 7 || i == 12) property("CD_VAL", 0, kRuleBase + (i == 7 ? 2 : 0), "");
            if (i == 20) property("CD_NAM", 0, 0, "ACTIVITY_CODE");
            // Another target's row changes nothing.
            properties.push_back(
                Row(N(1), N(id), Q("DT_USR"), Q("TD_IN"), Q("CD_TYP"), N(0), N(0), N(0), N(0), Q("ignored"), N(0)));
            file_.Rows(kDomainPropValueSection, properties);
        }
    }

    // The first tenth of the entities have one attribute more: with 40 entities of 8 attributes,
    // entities 0 to 3 have 9, which makes 324 in all.
    int32_t AttributesOf(int32_t i) const { return shape_.attributes + (i < shape_.entities / 10 ? 1 : 0); }

    void Entities() {
        for (int32_t i = 0; i < shape_.entities; ++i) {
            const int32_t note = i % 10 == 0 ? Text(StrCat("Kept by the ", kAreas[(i / 24) % 5], " team")) : 0;
            file_.Rows(kErwinEntitySection, {Row(N(1), N(Entity(i)), Q("ET_IE"), Q(EntityName(i)), N(note), N(0))});
            std::vector<std::string> rows;
            for (int32_t j = 0; j < AttributesOf(i); ++j) {
                // Attributes 1 to 7 take the plain names; from 8 on the names come round again
                // with the number added, as in "name 8", so that no name occurs twice in an
                // entity.
                const std::string name =
                    j == 0 ? StrCat(StrToLower(kWords[i % 24]), " id")
                           : std::string(kAttributes[(j - 1) % 7]) + (j > 7 ? " " + N(j) : std::string());
                // Starts at 505 to pass over the five roots. Attribute 3 of entity 2 uses domain
                // 505 + 5 = 510.
                const int32_t domain = kDomainBase + 5 + (i + j) % 25;
                rows.push_back(Row(N(1), N(Attribute(i, j)), N(0), Q("RT_OA"), Q(name), N(Entity(i)), Q("ET_IE"),
                                   N(j + 1), N(0), N(j == 1 ? Text("As the customer says it") : 0),
                                   Q(j == 0 ? "AT_PK" : "AT_NK"), Q(""), N(j + 1), N(domain)));
            }
            file_.Rows(kErwinEauSection, rows);
        }
    }

    // Pair r joins entity r to entity r + pairs; its type and cardinality go round every kind.
    void Relationships() {
        const std::string_view types[] = {"RT_ID", "RT_NI", "RT_NI", "RT_MM"};
        const std::string_view cardinalities[] = {"CT_PR", "CT_ZR", "CT_ZM", "CT_ON"};
        const std::string_view deletes[] = {"DR_RE", "DR_CA", "DR_SN", "DR_NA"};
        const std::string_view updates[] = {"UR_RE", "UR_CA", "UR_SN", "UR_NA"};
        // With 48 entities, pair 5 joins entity 5 to entity 29 and is RT_NI with CT_ZR. Type and
        // delete rule change with r, cardinality and update rule with r / 4, so 16 pairs go
        // through every mix of type and cardinality. An odd number of entities leaves the last one
        // without a pair.
        for (int32_t r = 0; r < Pairs(); ++r) {
            const int32_t parent = r;
            const int32_t child = r + Pairs();
            const std::string_view type = types[r % 4];
            const int32_t id = kRelationshipBase + r;
            file_.Rows(kErwinRelationshipSection,
                       {Row(N(1), N(id), Q(type), N(Entity(parent)), Q("ET_IE"), N(Entity(child)), Q("ET_IE"),
                            N(r % 9 == 0 ? Text("Each one has its own") : 0), Q(r % 5 == 4 ? "" : StrCat("has ", N(r))),
                            Q(deletes[r % 4]), Q(updates[(r / 4) % 4]), Q(cardinalities[(r / 4) % 4]),
                            Q(r % 8 == 1 ? "NR_NN" : "NR_NU"))});
            if (r % 3 == 0)
                file_.Rows(kRelPhysPropSection, {Row(N(1), N(id), Q(type), Target(), Q(StrCat("FK_", N(r))))});
            // An RT_MM pair brings no key into the child. The other types write the parent's first
            // attribute once more under the child, with the id that it has in the parent and the
            // relationship's own number, at place 50, behind the child's own attributes.
            if (type == "RT_MM") continue;
            file_.Rows(kErwinEauSection,
                       {Row(N(1), N(Attribute(parent, 0)), N(id), Q(type),
                            Q(StrCat(StrToLower(kWords[parent % 24]), " id")), N(Entity(child)), Q("ET_IE"), N(50),
                            N(0), N(0), Q(type == "RT_ID" ? "AT_PKG" : "AT_NK"), Q(""), N(50), N(kDomainBase + 5))});
        }
    }

    // The last two entities of the first half are supertypes: one complete category of two, one incomplete of three.
    void Categories() {
        const struct {
            int32_t parent;
            std::string_view kind;
            int32_t children;
        } categories[] = {{Pairs() - 2, "ST_CS", 2}, {Pairs() - 1, "ST_IS", 3}};
        // Counts on across both categories, so that no child falls under two. With 48 entities,
        // the supertypes are 22 and 23; entities 24 and 25 belong to the first, and 26 to 28 to
        // the second.
        int32_t next = 0;
        for (int32_t c = 0; c < 2; ++c) {
            const auto& [parent, kind, children] = categories[c];
            const int32_t category = kCategoryBase + c;
            file_.Rows(kErwinSubtypeRelSection, {Row(N(category), Q(kind), N(1), N(0), Q(StrCat("kind ", N(c))))});
            // A category is tied in by two kinds of relationship: one from the supertype to the
            // category, numbered from 29,000, and one from the category to each child, numbered
            // from 29,100. Diagram works out the same numbers, and the pairs must stay below them.
            file_.Rows(kErwinRelationshipSection,
                       {Row(N(1), N(kRelationshipBase + 9000 + c), Q("RT_SC"), N(Entity(parent)), Q("ET_IE"),
                            N(category), Q(kind), N(0), Q(""), Q(""), Q(""), Q(""), Q(""))});
            for (int32_t k = 0; k < children; ++k, ++next) {
                const int32_t child = Pairs() + next;
                const int32_t id = kRelationshipBase + 9100 + next;
                file_.Rows(kErwinRelationshipSection,
                           {Row(N(1), N(id), Q("RT_SC"), N(category), Q(kind), N(Entity(child)), Q("ET_IE"), N(0),
                                Q(k == 0 ? "is a" : ""), Q("DR_CA"), Q(""), Q(""), Q(""))});
                // The child also gets the supertype's key, with "super id" in a field that the
                // other attribute rows leave empty. Place 60 keeps it behind the key that a pair
                // may have brought in at place 50.
                file_.Rows(kErwinEauSection,
                           {Row(N(1), N(Attribute(parent, 0)), N(id), Q("RT_SC"),
                                Q(StrCat(StrToLower(kWords[parent % 24]), " id")), N(Entity(child)), Q("ET_IE"), N(60),
                                N(0), N(0), Q("AT_NK"), Q("super id"), N(60), N(0))});
            }
            links_.push_back({category, parent});
        }
        // The third row is for TD_IN, which is never the model's own target.
        file_.Rows(kTableConstraintSection,
                   {Row(N(Entity(0)), Q("ET_IE"), N(1), N(kRuleBase), Q("VR_SVR"), Target(), Q("")),
                    Row(N(Entity(1)), Q("ET_IE"), N(1), N(kRuleBase + 1), Q("VR_SVR"), Target(), Q("")),
                    Row(N(Entity(2)), Q("ET_IE"), N(1), N(kRuleBase), Q("VR_SVR"), Q("TD_IN"), Q(""))});
    }

    // A primary key for every entity, an index of its foreign key for every child that one migrates into, a sorted
    // index of its name for every fourth and an alternate key of its code for every fifth.
    void Keys() {
        // Raised before use, so the first index is 30,001. It runs on over entities and kinds,
        // because rows in four sections name an index by this number. Entity 0 takes 30,001 for
        // its primary key, 30,002 for the index of its name and 30,003 for its alternate key.
        int32_t index = 30'000;
        for (int32_t i = 0; i < shape_.entities; ++i) {
            const std::string entity = N(Entity(i));
            const auto key = [&](std::string_view type, std::string_view name, int32_t attribute,
                                 std::string_view baseName) {
                ++index;
                file_.Rows(kEntityIndexSection, {Row(N(1), N(index), Q(type), Q(name), entity, Q("ET_IE"))});
                file_.Rows(kIndexMemberSection,
                           {Row(N(1), N(index), Q(type), N(attribute), entity, Q("ET_IE"), Q(baseName), N(1), N(0))});
                return index;
            };
            const int32_t primary =
                key("IT_PK", StrCat("XPK", N(i)), Attribute(i, 0), StrCat(StrToLower(kWords[i % 24]), " id"));
            // Remainder 3 is where Relationships has RT_MM, which brings in no key. The member is
            // the parent's attribute id, the same one that Relationships wrote under the child.
            if (i >= Pairs() && (i - Pairs()) % 4 != 3) {
                const int32_t parent = i - Pairs();
                key("IT_IF", StrCat("XIF", N(i)), Attribute(parent, 0), StrCat(StrToLower(kWords[parent % 24]), " id"));
            }
            if (i % 4 == 0) {
                // The index has an empty name in its own row and gets its name, such as XIE4, from
                // the IP_NAM row. Entities 0, 8 and 16 sort it downwards, 4, 12 and 20 upwards.
                const int32_t byName = key("IT_IE", "", Attribute(i, 1), "name");
                file_.Rows(kIdxMbrPhysPvSection,
                           {Row(N(1), N(byName), Q("IT_IE"), N(Attribute(i, 1)), entity, Q("ET_IE"), Q("name"),
                                Target(), Q(i % 8 ? "ASC" : "DESC"), N(0))});
                file_.Rows(kIndexPhysicalPvSection, {Row(N(1), N(byName), Q("IT_IE"), entity, Q("ET_IE"), Target(),
                                                         Q("IP_NAM"), N(0), Q(StrCat("XIE", N(i))))});
            }
            if (i % 5 == 0) {
                const int32_t alternate = key("IT_AK", StrCat("XAK", N(i)), Attribute(i, 2), "code");
                indexOptions(alternate, "IT_AK", i);
            }
            indexOptions(primary, "IT_PK", i);
        }
    }

    void indexOptions(int32_t index, std::string_view type, int32_t i) {
        const std::string entity = N(Entity(i));
        // Objects 900 and 901 are seg1 and seg2, which Physical writes for this database only.
        if (shape_.database == 173) {
            file_.Rows(kIndexPhysicalPvSection, {Row(N(1), N(index), Q(type), entity, Q("ET_IE"), Target(), Q("EP_SEG"),
                                                     N(900 + i % 2), Q(""))});
            return;
        }
        // Only the primary and alternate keys of every third entity go on to these rows. Their
        // sizes stand in the row as text, while Physical gives its sizes as ids of texts.
        if (i % 3) return;
        file_.Rows(kIndexPhysicalPvSection,
                   {Row(N(1), N(index), Q(type), entity, Q("ET_IE"), Target(), Q("PP_TSP"), N(900 + i % 3), Q("")),
                    Row(N(1), N(index), Q(type), entity, Q("ET_IE"), Target(), Q("PP_PCF"), N(0), Q("10")),
                    Row(N(1), N(index), Q(type), entity, Q("ET_IE"), Target(), Q("PP_INI"), N(0), Q("64K")),
                    Row(N(1), N(index), Q(type), entity, Q("ET_IE"), Target(), Q("PP_FRG"), N(0), Q("2"))});
    }

    void Physical() {
        if (shape_.database == 173) {
            for (int32_t s = 0; s < 2; ++s) {
                file_.Rows(kPhysicalObjectSection,
                           {Row(N(900 + s), Q("EP_SEG"), N(1), N(0), Target(), Q(StrCat("seg", N(s + 1))))});
            }
            for (int32_t i = 0; i < shape_.entities; ++i) {
                file_.Rows(kEntPhysicalPvSection,
                           {Row(N(Entity(i)), Q("ET_IE"), N(1), N(0), Target(), Q("EP_SEG"), N(900 + i % 2))});
            }
            return;
        }
        // Many rows below name these three texts, so one text id has more than one user.
        const int32_t initial = Text("128K");
        const int32_t next = Text("64K");
        const int32_t five = Text("5");
        for (int32_t t = 0; t < 3; ++t) {
            const std::string id = N(900 + t);
            file_.Rows(kPhysicalObjectSection, {Row(id, Q("PP_TSP"), N(1), N(0), Target(), Q(StrCat("ts_", N(t))))});
            file_.Rows(kPhysObjPropValueSection,
                       {Row(id, Q("PP_TSP"), N(1), N(0), Q("PP_INI"), N(initial), N(0), Q("")),
                        Row(id, Q("PP_TSP"), N(1), N(0), Q("PP_NXT"), N(next), N(0), Q(""))});
        }
        // The PP_DBS rows have object 0, for which there is no row in kPhysicalObjectSection.
        file_.Rows(kPhysObjPropValueSection,
                   {Row(N(900), Q("PP_TSP"), N(1), N(0), Q("PP_DAT"), N(Text("/u01/ts_0.dbf")), N(0), Q("")),
                    Row(N(902), Q("PP_TSP"), N(1), N(0), Q("PP_OFL"), N(0), N(0), Q("")),
                    Row(N(0), Q("PP_DBS"), N(1), N(0), Q("PP_MXF"), N(Text("8")), N(0), Q("")),
                    Row(N(0), Q("PP_DBS"), N(1), N(0), Q("PP_CHR"), N(Text("US7ASCII")), N(0), Q("")),
                    Row(N(0), Q("PP_DBS"), N(1), N(0), Q("PP_ARC"), N(0), N(0), Q(""))});
        // Entity 0 gets object 900, entity 2 gets 902, entity 4 gets 901, and entity 6 starts
        // again with 900. The last field is the id of an object for PP_TSP but the id of a text
        // for the other three properties.
        for (int32_t i = 0; i < shape_.entities; i += 2) {
            const std::string entity = N(Entity(i));
            file_.Rows(kEntPhysicalPvSection,
                       {Row(entity, Q("ET_IE"), N(1), N(0), Target(), Q("PP_TSP"), N(900 + i % 3)),
                        Row(entity, Q("ET_IE"), N(1), N(0), Target(), Q("PP_PCF"), N(five)),
                        Row(entity, Q("ET_IE"), N(1), N(0), Target(), Q("PP_INI"), N(initial)),
                        Row(entity, Q("ET_IE"), N(1), N(0), Target(), Q("PP_FRL"), N(five))});
        }
        // These entities have odd numbers, which the loop above passes over, so this is the one
        // row of the section that each of them has.
        file_.Rows(
            kEntPhysicalPvSection,
            {Row(N(Entity(1)), Q("ET_IE"), N(1), N(0), Target(), Q("EP_TBN"), N(Text("SALES_ORDERS"))),
             Row(N(Entity(3)), Q("ET_IE"), N(1), N(0), Target(), Q("EP_QRY"), N(Text("select * from dual"))),
             Row(N(Entity(5)), Q("ET_IE"), N(1), N(0), Target(), Q("EP_DAT"), N(Text("insert into x values (1)")))});
    }

    // The development tool's display formats and an edit style of each kind, with their properties, and domains that
    // name them and say how their columns show.
    void ToolStyles() {
        // Lies above objects 900 to 902, which share the section: the formats take 950 to 952 and
        // the styles 960 to 965.
        constexpr int32_t kStyleBase = 950;
        const std::string_view formats[][2] = {{"money", "#,##0.00"}, {"day", "dd/mm/yyyy"}, {"code", ">AAA"}};
        for (int32_t f = 0; f < 3; ++f) {
            const std::string id = N(kStyleBase + f);
            file_.Rows(kPhysicalObjectSection, {Row(id, Q("CP_DFM"), N(1), N(0), Target(), Q(formats[f][0]))});
            file_.Rows(kPhysObjPropValueSection,
                       {Row(id, Q("CP_DFM"), N(1), N(0), Q("DF_FOR"), N(0), N(0), Q(formats[f][1])),
                        Row(id, Q("CP_DFM"), N(1), N(0), Q("DF_TYP"), N(0), N(80 + f), Q(""))});
        }
        struct Property {
            std::string_view name;
            int32_t value;
            int32_t number;
            std::string_view text;
        };
        // A style's place in this list is also its number in ES_TYP, its place in names and its id
        // counted from 960, so the order must stay the same in both lists. The value of ES_VLD is
        // the id of a rule that has valid values, 602 or 603.
        const std::vector<Property> styles[] = {
            {{"ES_TYP", 0, 0, ""}, {"ESC3ST", 0, 0, ""}, {"ESCLFT", 0, 0, ""}, {"ES_VLD", kRuleBase + 3, 0, ""}},
            {{"ES_TYP", 0, 1, ""}, {"ESRACR", 0, 2, ""}, {"ES_VLD", kRuleBase + 2, 0, ""}},
            {{"ES_TYP", 0, 2, ""},
             {"ESLSRT", 0, 0, ""},
             {"ESLCAS", 0, 27, ""},
             {"ESLLIM", 0, 10, ""},
             {"ES_VLD", kRuleBase + 2, 0, ""}},
            {{"ES_TYP", 0, 3, ""},
             {"ESDNAM", 0, 0, "vp_customer"},
             {"ESDDAT", 0, 0, "id"},
             {"ESDDSP", 0, 0, "name"},
             {"ESDWID", 0, 40, ""}},
            {{"ES_TYP", 0, 4, ""}, {"ESECOD", 0, 0, ""}, {"ESEFOR", 0, 0, "999"}, {"ES_VLD", kRuleBase + 3, 0, ""}},
            {{"ES_TYP", 0, 5, ""},
             {"ESMFOR", 0, 0, "99/99"},
             {"ESMSPN", 0, 0, ""},
             {"ESMMIN", 0, 0, "1"},
             {"ESMMAX", 0, 0, "12"},
             {"ESMINC", 0, 1, ""}},
        };
        const std::string_view names[] = {"check", "radio", "list", "panel", "edit", "mask"};
        for (int32_t k = 0; k < 6; ++k) {
            const std::string id = N(kStyleBase + 10 + k);
            file_.Rows(kPhysicalObjectSection, {Row(id, Q("CP_EST"), N(1), N(0), Target(), Q(names[k]))});
            for (const Property& property : styles[k]) {
                file_.Rows(kPhysObjPropValueSection, {Row(id, Q("CP_EST"), N(1), N(0), Q(property.name),
                                                          N(property.value), N(property.number), Q(property.text))});
            }
        }
        // Five of the roots lend their width to their children; some children name a style, a format or a label.
        for (int32_t i = 0; i < 30; ++i) {
            // These rows join those that Domains wrote for the same 30 ids. Some domains, such as
            // 509, get none here, and an empty list adds nothing.
            std::vector<std::string> properties;
            const auto property = [&](std::string_view type, int32_t integer, int32_t reference,
                                      std::string_view text) {
                properties.push_back(Row(N(1), N(kDomainBase + i), Q("DT_USR"), Target(), Q(type), N(0), N(0),
                                         N(integer), N(reference), Q(text), N(0)));
            };
            if (i < 5) property("CD_PWD", 173 * (i + 1), 0, "");
            // Domains 501, 506, 511, 516, 521 and 526 name styles 961, 960, 965, 964, 963 and 962,
            // so that each style is used once.
            if (i % 5 == 1) property("CD_PED", 0, kStyleBase + 10 + i % 6, "");
            if (i % 5 == 2) property("CD_PMK", 0, kStyleBase + i % 3, "");
            if (i % 7 == 0) property("CD_PLB", 0, 0, "Enter %AttDef:");
            if (i % 9 == 4) property("CD_PJT", 25, 0, "");
            if (i == 8) property("CD_PCS", 27, 0, "");
            file_.Rows(kDomainPropValueSection, properties);
        }
    }

    void Scripts() {
        // The global section ties templates 1 and 2 to the model, and the entity section ties 3
        // and 4 to entity 1. The tying rows repeat the template's number and type, so a change to
        // one in kTemplateSection has to be made there too.
        const int32_t grant = Text("grant select on all to public");
        const int32_t create = Text("create user shop identified by shop");
        const int32_t before = Text("drop table old_orders");
        const int32_t after = Text("analyze table orders");
        file_.Rows(kTemplateSection, {Row(N(1), Q("SP_SPR"), N(1), N(0), Target(), Q("user"), N(create)),
                                      Row(N(2), Q("SP_SPO"), N(1), N(0), Target(), Q("grants"), N(grant)),
                                      Row(N(3), Q("SP_EPR"), N(1), N(0), Target(), Q("before"), N(before)),
                                      Row(N(4), Q("SP_EPO"), N(1), N(0), Target(), Q("after"), N(after))});
        file_.Rows(kGlobalTemplateSection, {Row(N(1), Q("SP_SPR"), N(1), N(0), Target(), Q("")),
                                            Row(N(2), Q("SP_SPO"), N(1), N(0), Target(), Q(""))});
        file_.Rows(kEntitySpTemplateSection, {Row(N(Entity(1)), Q("ET_IE"), N(3), Q("SP_EPR"), N(1), N(0), Target()),
                                              Row(N(Entity(1)), Q("ET_IE"), N(4), Q("SP_EPO"), N(1), N(0), Target())});
    }

    // The first display shows everything; the four others show a fifth of the entities each.
    void Diagram() {
        file_.Rows(kSubjectSection,
                   {Row(N(1), N(1), Q("Whole model"), N(Text("All of it")), Q("Ann"), N(0), N(0)),
                    Row(N(1), N(2), Q("Money and the people who handle it"), N(0), Q("Bob"), N(0), N(0)),
                    Row(N(1), N(3), Q("Service"), N(0), Q(""), N(0), N(0))});
        // Pairs of subject and display. The first display gets the whole model; the loop over the
        // entities picks one of the other four with 1 + slice, so their number has to fit the 4
        // used there.
        const int32_t displays[][2] = {{1, 11}, {1, 12}, {2, 21}, {2, 22}, {3, 31}};
        for (const auto& [subject, display] : displays) {
            file_.Rows(kDisplaySection, {Row(N(1), N(subject), N(display), N(0), Q(StrCat("View ", N(display))), N(0),
                                             Q(display == 12 ? "Cy" : ""), N(820000000), N(830000000), N(0), N(0), N(0),
                                             N(0), N(0), N(0), N(0), N(0), N(0), Q(""), Q(""))});
        }
        // N writes the colours as decimal numbers: 0x0000FF becomes 255.
        file_.Rows(kColorSection,
                   {Row(N(1), Q("CT"), N(1), N(0), N(0x0000FF)), Row(N(2), Q("CT"), N(1), N(0), N(0xFFFFC0)),
                    Row(N(3), Q("CT"), N(1), N(0), N(0x202020))});
        file_.Rows(kFontSection, {Row(N(1), Q("FT"), N(1), N(0), N(-13), N(0), N(0), N(0), N(700), N(0), N(0), N(0),
                                      N(0), N(0), N(0), N(0), N(0), Q("Arial"), N(0))});
        file_.Rows(kTextBlockSection, {Row(N(1), Q("TB"), N(1), N(0), N(Text("Drawn from the shop's ERX file"))),
                                       Row(N(2), Q("TB"), N(1), N(0), N(Text("Money")))});
        std::vector<std::string> rows;
        const auto place = [&](int32_t subject, int32_t display, int32_t object, std::string_view type, int32_t x,
                               int32_t y, int32_t color) {
            // Objects are 90 wide and 60 high, counted from x and y, so only the starting point
            // has to be given.
            rows.push_back(Row(N(subject), N(display), N(object), Q(type), N(1), N(0), N(x), N(y), N(x + 90), N(y + 60),
                               N(1), N(color), N(1), N(2), N(1), N(3), Q(""), Q("")));
        };
        for (int32_t i = 0; i < shape_.entities; ++i) {
            place(1, 11, Entity(i), "ET_IE", (i % 12) * 700, (i / 12) * 520, 0);
            // Cuts the entities into four runs by their order. With 48 entities, 0 to 11 go to
            // display 12, 12 to 23 to 21, 24 to 35 to 22 and 36 to 47 to 31.
            const int32_t slice = i * 4 / shape_.entities;
            place(displays[1 + slice][0], displays[1 + slice][1], Entity(i), "ET_IE", (i % 8) * 120, (i / 8 % 8) * 90,
                  0);
        }
        for (int32_t r = 0; r < Pairs(); ++r) {
            // The type is worked out again from r and has to agree with the list in Relationships.
            place(1, 11, kRelationshipBase + r,
                  r % 4 == 3   ? "RT_MM"
                  : r % 4 == 0 ? "RT_ID"
                               : "RT_NI",
                  0, 0, r % 2 ? -1 : 1);
        }
        for (const auto& [category, parent] : links_) {
            // Puts the category below its supertype and above the next row of entities. Supertype
            // 22 stands at 7000, 520 and its category at 7250, 950; the category ends at 1010, and
            // the next row starts at 1040.
            place(1, 11, category, category == kCategoryBase ? "ST_CS" : "ST_IS", (parent % 12) * 700 + 250,
                  (parent / 12) * 520 + 430, 1);
            place(1, 11, kRelationshipBase + 9000 + (category - kCategoryBase), "RT_SC", 0, 0, -1);
        }
        // Five is the two and three children in Categories added up, so a change there has to be
        // made here as well.
        for (int32_t k = 0; k < 5; ++k) place(1, 11, kRelationshipBase + 9100 + k, "RT_SC", 0, 0, -1);
        place(1, 11, 1, "TT_TB", 0, -80, 0);
        place(2, 21, 2, "TT_TB", 0, -80, 0);
        file_.Rows(kErwinDiagViewObjSection, rows);
    }

    // Only a reference, so the shape has to outlive the generator. ErxGeneratedModel makes and
    // uses the generator within one statement, while the caller's shape is still there.
    const ErxModelShape& shape_;
    std::string target_;
    ErxFile file_;
    int32_t texts_ = 0;
    std::vector<std::pair<int32_t, int32_t>> links_;  // Category, parent entity.
};

}  // namespace

ErxFile ErxGeneratedModel(const ErxModelShape& shape) {
    return Generator(shape).Make();
}

}  // namespace qv
