/*
 * Runs the list dialogs of the conceptual model: the attributes of an entity, the data items, the
 * entities of a sub-model, and the dialog of an association. The fixture builds two entities, and
 * each test queues a script with OnDialog before it calls the function that opens the dialog.
 * Afterwards the tests read the model itself, to see what OK wrote and what Cancel took back.
 * Expected texts and row numbers follow from the order in which the fixture creates its objects.
 */
#include "engine/cdm/placement.h"
#include "engine/diagram/document/sub_models.h"
#include "engine/diagram/symbols/object_symbols.h"
#include "engine/modelkit/data_types.h"
#include "support/cdm_diagram.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/cdm/dialogs.h"
#include "windows/shell/list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
// Column indexes of the attributes grid, in the order shown. The other grids share kName, but the
// data items grid has a different third column.
enum { kName, kCode, kType, kIdentifier, kMandatory };
constexpr int kGrid = IDC_ATTRIBUTES_GRID;

class CdmListTest : public DialogTest, protected CdmDiagram {
protected:
    // Makes four data items in this order: Client no, Name, Order no, Total. Client no and Order
    // no are identifiers. The counts and row indexes in the tests rest on this.
    CdmListTest() {
        build.Domain("Money", "DC8,2");
        build.Entity("Client").Id("Client no").Attribute("Name", "A30");
        build.Entity("Order").Id("Order no").Attribute("Total", "I");
        CdmPlaceMissingSymbols(document);
        MdlSetModifiedTree(document.model, false);
    }

    // Relies on New making the added row the current one; the text is typed wherever the list then
    // stands.
    static void AddRow(DialogDriver& list, int column, std::string_view text) {
        list.Click(IDC_NEW);
        list.TypeInCell(kGrid, column, list.CurrentRow(kGrid), text);
    }

    bool EditOrder() { return CdmEditEntityAttributes(nullptr, build.Entity("Order")); }
    std::size_t DataItemCount() const { return MdlListOfClass<CdmDataItem>(document.model).Count(); }

    // Writes an attribute as its data item's name and type, with "!" when it is mandatory: "Order
    // no I!" but "Total I".
    Texts AttributesOf(std::string_view entity) {
        Texts texts;
        for (const CdmEntityAttribute& attribute : build.Entity(entity)->Attributes()) {
            const CdmDataItem& item = *attribute.DataItem();
            texts.push_back(StrCat(item.Name(), " ", CdmFormatDataType(item), attribute.mandatory ? "!" : ""));
        }
        return texts;
    }
};

TEST_F(CdmListTest, AttributesShareDataItemsButNotIdentifiers) {
    OnDialog([&](DialogDriver& list) {
        AddRow(list, kCode, "CLIENT_NO");
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{1502});
        // Row 2 is the row just added, after Order no and Total. NAME belongs to Client's plain
        // attribute, which may be shared, but not once it is ticked as an identifier.
        list.TypeInCell(kGrid, kCode, 2, "NAME");
        list.Click(IDC_ATTRIBUTES_IDENTIFIER);
        list.Click(IDOK);
        EXPECT_EQ(TakeBoxes(), BoxIds{1503});
        // A second click takes the identifier tick back. The mandatory mark it brought stays,
        // which is why Name ends as "Name A30!".
        list.Click(IDC_ATTRIBUTES_IDENTIFIER);
        AddRow(list, kName, "Year");
        list.ClickCell(kGrid, kIdentifier, 3);
        // Year is an identifier by now, and a click on Mandatory must leave it mandatory.
        list.Click(IDC_ATTRIBUTES_MANDATORY);
        EXPECT_TRUE(list.IsChecked(IDC_ATTRIBUTES_MANDATORY));
        AddRow(list, kName, "Dropped");
        list.Click(IDC_MOVE_UP);
        list.Click(IDC_DELETE);
        list.Click(IDOK);
    });
    ASSERT_TRUE(EditOrder());
    EXPECT_EQ(AttributesOf("Order"), (Texts{"Order no I!", "Year A10!", "Total I", "Name A30!"}));
    // Four data items from the fixture and Year make five: Name is shared and Dropped was deleted
    // before OK.
    EXPECT_EQ(DataItemCount(), 5u);
}

TEST_F(CdmListTest, CancelTakesBackNewAttributesAndAppliedDomains) {
    OnDialog([&](DialogDriver& list) {
        list.ClickCell(kGrid, kName, 1);
        list.SetText(IDC_ATTRIBUTES_DOMAIN, "MONEY");
        // Set after the domain's text, since the question comes when the next click leaves the
        // field. Even with No, Total shows the domain's type DC8,2.
        Answer(MsgAnswer::No);
        AddRow(list, kName, "Rebate");
        EXPECT_EQ(list.Cell(kGrid, kType, 1), "DC8,2");
        // No domain has this name, so leaving the row asks a second question. The Yes to it must
        // not outlive the Cancel: at the end Money is still the one domain.
        list.SetText(IDC_ATTRIBUTES_DOMAIN, "PERCENT");
        Answer(MsgAnswer::Yes);
        list.Click(IDC_FIRST_ROW);
        Answer(MsgAnswer::Yes);
        list.Click(IDCANCEL);
        EXPECT_EQ(TakeBoxes(), (BoxIds{1129, 1120, 26025}));
    });
    EXPECT_FALSE(EditOrder());
    EXPECT_EQ(AttributesOf("Order"), (Texts{"Order no I!", "Total I"}));
    EXPECT_FALSE(build.DataItem("Total").domain);
    EXPECT_EQ(DataItemCount(), 4u);
    EXPECT_EQ(MdlListOfClass<CdmDomain>(document.model).Count(), 1u);
}

TEST_F(CdmListTest, ANewRowMayTakeTheCodeThatAnotherRowGaveUp) {
    OnDialog([&](DialogDriver& list) {
        list.TypeInCell(kGrid, kName, 1, "Net");
        list.TypeInCell(kGrid, kCode, 1, "NET");
        AddRow(list, kName, "Total");
        list.Click(IDOK);
    });
    ASSERT_TRUE(EditOrder());
    EXPECT_EQ(AttributesOf("Order"), (Texts{"Order no I!", "Net I", "Total A10"}));
}

TEST_F(CdmListTest, AddOffersWhatCanBeSharedAndANewOrderIsAChange) {
    OnDialog([&](DialogDriver& list) {
        OnDialog([](DialogDriver& picker) {
            // Name is the one candidate: Client no is an identifier, and Order has its own two
            // already.
            EXPECT_EQ(picker.Item(IDC_PICK_LIST).Send(LB_GETCOUNT), 1);
            picker.ClickItem(IDC_PICK_LIST, 0);
            picker.Click(IDOK);
        });
        list.Click(IDC_ATTRIBUTES_ADD);
        list.Click(IDOK);
    });
    ASSERT_TRUE(EditOrder());
    // Cleared between the two runs, so that the flag checked at the end can come only from the new
    // order.
    MdlSetModifiedTree(document.model, false);
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_LAST_ROW);
        list.Click(IDC_MOVE_UP);
        list.Click(IDOK);
    });
    ASSERT_TRUE(EditOrder());
    EXPECT_EQ(AttributesOf("Order"), (Texts{"Order no I!", "Name A30", "Total I"}));
    EXPECT_TRUE(MdlIsModified(document.model));
}

TEST_F(CdmListTest, DeletingADataItemRemovesItsAttributes) {
    OnDialog([&](DialogDriver& list) {
        // Row 1 is Name, the second data item created. The references dialog opens over the list
        // and must be closed before Delete.
        list.ClickCell(IDC_DATA_ITEMS_GRID, kName, 1);
        OnDialog([](DialogDriver& references) {
            EXPECT_EQ(references.Caption(), " References of Name ");
            references.Screenshot("cdm_references");
            references.Click(IDOK);
        });
        list.Click(IDC_REFERENCE);
        list.Click(IDC_DELETE);
        list.Click(IDOK);
    });
    ASSERT_TRUE(CdmListDataItems(nullptr, document.model));
    EXPECT_EQ(AttributesOf("Client"), Texts{"Client no I!"});
}

// A row reads the cells of its data item only when it is first asked for, so rows far down read theirs late.
TEST_F(CdmListTest, EveryRowOfALongListShowsItsDataItem) {
    enum { kItemType = 2, kUsed, kAnnotated };
    constexpr int kZones = 60;
    for (int index = 1; index <= kZones; ++index) {
        // Zone 01 to Zone 60 get the types A1 to A60, so a row's type tells which zone it shows.
        // The leading zero keeps the order by text the same as the order by number.
        build.DataItem(StrCat("Zone ", index < 10 ? "0" : "", StrFromLong(index)), StrCat("A", StrFromLong(index)));
    }
    build.DataItem("Zone 60").annotation = "The last";
    // The four data items of the fixture are used by entities and show "x"; the 60 zones are used
    // by none and stay empty.
    Texts used(4, "x");
    used.resize(4 + kZones);
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_LAST_ROW);
        const int last = list.CurrentRow(IDC_DATA_ITEMS_GRID);
        EXPECT_EQ(last, 3 + kZones);
        EXPECT_EQ(list.Text(IDC_DATA_ITEMS_LENGTH), "60");
        EXPECT_EQ(list.Cell(IDC_DATA_ITEMS_GRID, kItemType, last), "A60");
        EXPECT_EQ(list.Cell(IDC_DATA_ITEMS_GRID, kAnnotated, last), "x");
        list.TypeInCell(IDC_DATA_ITEMS_GRID, kName, last, "Zone sixty");
        // The zones start at row 4, so row 40 is the 37th zone and shows the length 37. After the
        // sort, row 8 is likewise the fifth zone, A5.
        list.ClickCell(IDC_DATA_ITEMS_GRID, kName, 40);
        EXPECT_EQ(list.Text(IDC_DATA_ITEMS_LENGTH), "37");
        list.Click(IDC_SORT_BY_CODE);
        EXPECT_EQ(list.Column(IDC_DATA_ITEMS_GRID, kUsed), used);
        EXPECT_EQ(list.Cell(IDC_DATA_ITEMS_GRID, kItemType, 8), "A5");
        list.Click(IDOK);
    });
    ASSERT_TRUE(CdmListDataItems(nullptr, document.model));
    EXPECT_TRUE(build.Find<CdmDataItem>("Zone sixty"));
    EXPECT_EQ(CdmFormatDataType(build.DataItem("Zone 37")), "A37");
}

TEST_F(CdmListTest, ASubModelsListShowsEntitiesThereAndOnlyThere) {
    // part shows a sub-model of the same tree. Entities added in its list belong there, and the
    // main diagram must get no symbol for them.
    CdmDocument part(document, SubCreate(document.model, CdmCreateModel()), GedSurface{context});
    OnDialog([&](DialogDriver& list) {
        OnDialog([](DialogDriver& picker) {
            picker.ClickItem(IDC_PICK_LIST, 0);
            picker.Click(IDOK);
        });
        list.Click(IDC_ADD);
        for (const char* name : {"Invoice", "Secret"}) {
            list.Click(IDC_NEW);
            list.TypeInCell(IDC_ENTITIES_GRID, kName, list.CurrentRow(IDC_ENTITIES_GRID), name);
        }
        // Acts on the current row, Secret, and turns its display off. Secret still counts as an
        // entity of the sub-model but gets no symbol.
        list.Click(IDC_ENTITIES_DISPLAY);
        list.Click(IDOK);
    });
    ASSERT_TRUE(CdmListEntities(nullptr, part));
    EXPECT_EQ(MdlListOfClass<CdmEntity>(part.model).Count(), 3u);
    // Looks the symbol up in the sub-model and uses it unchecked, so it may be called only for
    // entities displayed there.
    const auto centreOf = [&](const char* name) {
        return GeoRectCenter(ObjFindSymbol(build.Entity(name), part.model)->rect);
    };
    EXPECT_NEAR(centreOf("Invoice").x - centreOf("Client").x, 1000, 1);
    EXPECT_FALSE(ObjFindSymbol(build.Entity("Secret"), part.model));
    EXPECT_FALSE(SymbolOf("Invoice"));
}

TEST_F(CdmListTest, AnAssociationCanBecomeAPoint) {
    CdmAssociation& places = build.Association("places", {"Client", "Order"});
    // Keeps a reference to the symbol placed in the diagram, so the last check sees what the
    // dialog did to that very symbol.
    const auto& symbol = GrpAddObjectSymbol(document.graph, places, CdmCreateAssociationSymbol(document, {}));
    OnDialog([](DialogDriver& dialog) {
        dialog.Click(IDC_ASSOCIATION_AS_POINT);
        dialog.Screenshot("cdm_association");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(CdmEditAssociation(nullptr, document.model, places));
    EXPECT_TRUE(symbol.IsPoint());
}

}  // namespace
}  // namespace qv
