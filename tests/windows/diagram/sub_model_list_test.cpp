#include "windows/diagram/sub_model_list.h"

#include "windows/diagram/sub_model_list_ids.h"
#include "windows/support/dialog_driver.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
constexpr int kGrid = IDC_SUB_MODELS_GRID;
enum { kName, kCode, kAuthor, kPrivate };

struct Plan : MdlModel {
    static constexpr ObjClassDesc kClass{.id = 900};
};

class SubModelListTest : public DialogTest {
protected:
    SubModelListTest() {
        ObjSetName(*root, "Shop");
        ObjSetCode(*root, "SHOP");
        for (const char* name : {"Stock", "Billing"}) {
            MdlModel& subModel = ops.create();
            ObjSetName(subModel, name);
            ObjSetCode(subModel, StrToUpper(name));
        }
        MdlSetModifiedTree(*root, false);
    }

    Texts Codes() const {
        Texts codes;
        for (const MdlModel& subModel : MdlSubModels(*root)) codes.push_back(subModel.Code().str());
        return codes;
    }

    std::unique_ptr<Plan> root = MdlCreate<Plan>();
    std::string opened;
    SubListOps ops{[this]() -> MdlModel& { return MdlAttachSubModel(*root, MdlCreate<Plan>()); },
                   [](MdlModel& subModel) { MdlDetachSubModel(subModel); },
                   [this](MdlModel& subModel) { opened = subModel.Code().str(); }};
};

TEST_F(SubModelListTest, OpenAppliesTheRowsAndOpensTheCurrentOne) {
    OnDialog([&](DialogDriver& list) {
        EXPECT_EQ(list.Column(kGrid, kName), (Texts{"Billing", "Stock"}));
        list.TypeInCell(kGrid, kAuthor, 1, "Ann");
        list.SetText(IDC_SUB_MODELS_LABEL, "What is on the shelves");
        list.ClickCell(kGrid, kPrivate, 1);
        EXPECT_TRUE(list.IsChecked(IDC_SUB_MODELS_PRIVATE));
        list.Click(IDC_NEW);
        list.Type("Web shop\r");
        list.Screenshot("sub_model_list");
        list.Click(IDC_SUB_MODELS_OPEN);
    });
    EXPECT_TRUE(SubEditSubModels(nullptr, *root, ops));
    EXPECT_EQ(Codes(), (Texts{"STOCK", "BILLING", "WEB_SHOP"}));
    EXPECT_EQ(opened, "WEB_SHOP");
    const MdlModel& stock = *MdlSubModels(*root).First();
    EXPECT_EQ(StrCat(stock.author, "/", stock.label), "Ann/What is on the shelves");
    EXPECT_TRUE(stock.isPrivate);
    EXPECT_TRUE(MdlIsModified(*root));
}

TEST_F(SubModelListTest, CancelDeletesWhatWasCreatedEvenInDeletedRows) {
    OnDialog([&](DialogDriver& list) {
        list.Click(IDC_NEW);
        list.Type("stock\r");
        EXPECT_EQ(TakeBoxes(), BoxIds{26524});
        list.Type("Returns\r");
        EXPECT_EQ(TakeBoxes(), BoxIds{26525});
        list.Type("RETURNS\r");
        EXPECT_EQ(Codes().size(), 3u);
        list.Click(IDC_DELETE);
        Answer(MsgAnswer::Yes);
        list.Click(IDCANCEL);
    });
    EXPECT_FALSE(SubEditSubModels(nullptr, *root, ops));
    EXPECT_EQ(Codes(), (Texts{"STOCK", "BILLING"}));
}

TEST_F(SubModelListTest, TheCallersOwnSubModelOutlivesTheDialog) {
    OnDialog([&](DialogDriver& list) {
        list.Press('A', {VK_CONTROL});
        list.Click(IDC_DELETE);
        list.Click(IDOK);
        EXPECT_EQ(Codes(), Texts{"STOCK"});
    });
    EXPECT_TRUE(SubEditSubModels(nullptr, *MdlSubModels(*root).First(), ops));
    EXPECT_EQ(Codes(), Texts{});
}

}  // namespace
}  // namespace qv
