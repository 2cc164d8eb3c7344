#include "engine/core/strings.h"
#include "windows/cdm/cdm_ids.h"
#include "windows/diagram/text_dialog_ids.h"
#include "windows/modelkit/kit_ids.h"
#include "windows/modelkit/model_ids.h"
#include "windows/shell/dialog_ids.h"
#include "windows/shell/frame_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;
enum { kName, kCode, kType, kIdentifier };

// Places in the view.
constexpr POINT kMember{360, 120};
constexpr POINT kLoan{640, 120};
constexpr POINT kBook{920, 120};
constexpr POINT kAuthor{920, 400};
constexpr POINT kCard{100, 250};
constexpr POINT kStudent{360, 440};
constexpr POINT kTeacher{600, 440};
constexpr POINT kBackground{1100, 560};

constexpr POINT Between(POINT a, POINT b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

struct Attribute {
    const char* name;
    const char* type = "";
    const char* domain = "";
};

class ConceptualJourney : public Journey {
protected:
    JourneyWindow OpenList(int command, std::string_view caption) const {
        Menu(command);
        return FindDialog(caption);
    }

    static void AddRow(const JourneyWindow& list, std::string_view name) {
        list.Press(IDC_NEW);
        TypeText(name);
    }

    // The first attribute is the identifier, when the entity has one of its own.
    void DrawEntity(POINT place, const char* name, std::initializer_list<Attribute> attributes,
                    bool identified = true) {
        ChooseTool(IDB_TOOL_ENTITY);
        View().Click(place);
        const JourneyWindow entity = Define(place, "Entity Definition");
        entity.Item(IDC_ENTITY_NAME).SetText(name);
        entity.Press(IDC_CODE_FROM_NAME);
        entity.Press(IDC_ENTITY_ATTRIBUTES);
        const JourneyWindow list = FindDialog(StrCat("Attributes of the Entity : ", name));
        for (const Attribute& attribute : attributes) {
            AddRow(list, attribute.name);
            if (*attribute.type) list.Item(IDC_ATTRIBUTES_TYPE).SetText(attribute.type);
            if (*attribute.domain) list.Item(IDC_ATTRIBUTES_DOMAIN).SetText(attribute.domain);
            if (std::exchange(identified, false)) list.Item(IDC_ATTRIBUTES_IDENTIFIER).Check();
        }
        list.Ok();
        entity.Ok();
    }

    void Relate(POINT from, POINT to, const char* name, std::initializer_list<int> choices) {
        ChooseTool(IDB_TOOL_RELATIONSHIP);
        View().Drag(from, to);
        const JourneyWindow dialog = Define(Between(from, to), "Relationship Definition");
        dialog.Item(IDC_RELATIONSHIP_NAME).SetText(name);
        dialog.Press(IDC_CODE_FROM_NAME);
        dialog.Item(IDC_RELATIONSHIP_ROLE1).SetText(name);
        for (const int id : choices) dialog.Press(id);
        dialog.Ok();
    }

    void SaveAs(std::string_view name) const {
        Menu(IDM_SAVE_AS);
        ChooseFile(Path(name));
    }

    void DrawLibrary() {
        const JourneyWindow model = OpenList(IDM_MODEL_DEFINITION, "Model Definition");
        model.Item(IDC_CDM_MODEL_NAME).SetText("Library");
        model.Press(IDC_CODE_FROM_NAME);
        model.Item(IDC_CDM_MODEL_AUTHOR).SetText("Ann");
        Screenshot("cdm_model");
        model.Ok();

        const JourneyWindow domains = OpenList(IDM_CDM_DOMAINS, "Domains");
        AddRow(domains, "Text");
        domains.Item(IDC_CDM_DOMAINS_TYPE).SetText("VA40");
        domains.Ok();
        const JourneyWindow rules = OpenList(IDM_CDM_RULES, "Rules");
        AddRow(rules, "Five loans at most");
        rules.Ok();

        DrawEntity(kMember, "Member", {{"Member no", "I"}, {"Name", "", "TEXT"}, {"Joined", "D"}});
        DrawEntity(kLoan, "Loan", {{"Lent on", "D"}});
        DrawEntity(kBook, "Book", {{"ISBN", "A13"}, {"Title", "", "TEXT"}});
        DrawEntity(kAuthor, "Author", {{"Author no", "I"}, {"Name"}});
        DrawEntity(kCard, "Card", {{"Card no", "I"}});
        DrawEntity(kStudent, "Student", {{"Class"}}, false);
        DrawEntity(kTeacher, "Teacher", {{"Subject"}}, false);
        Relate(kLoan, kMember, "is made by", {IDC_RELATIONSHIP_DEPENDENT1});
        Relate(kBook, kLoan, "is lent in", {IDC_RELATIONSHIP_MANDATORY2});
        Relate(kAuthor, kBook, "writes", {IDC_RELATIONSHIP_MANY2});
        Relate(kMember, kCard, "holds", {IDC_RELATIONSHIP_ONE1, IDC_RELATIONSHIP_MANDATORY2});

        ChooseTool(IDB_TOOL_INHERITANCE);
        View().Drag(kMember, kStudent);
        View().Drag(Between(kMember, kStudent), kTeacher);
        const JourneyWindow inheritance = Define(Between(kMember, kStudent), "Inheritance Definition");
        inheritance.Item(IDC_INHERITANCE_NAME).SetText("Kind of member");
        inheritance.Item(IDC_INHERITANCE_EXCLUSIVE).Check();
        inheritance.Item(IDC_INHERITANCE_GENERATE_CHILDREN).Check(false);
        inheritance.Item(IDC_SPECIFIER_NAME).SetText("Kind");
        inheritance.Ok();
    }

    void ExpectLibrary() {
        EXPECT_NE(ActiveModel().Text().find("Library"), std::string::npos);
        const JourneyWindow entities = OpenList(IDM_CDM_ENTITIES, "List of Entities");
        EXPECT_EQ(entities.Grid().Column(kName),
                  (Texts{"Author", "Book", "Card", "Loan", "Member", "Student", "Teacher"}));
        Screenshot("cdm_entities");
        entities.Grid().GoToCell(kName, 4);
        entities.Press(IDC_ENTITIES_ATTRIBUTES);
        const JourneyWindow attributes = FindDialog("Attributes of the Entity : Member");
        EXPECT_EQ(attributes.Grid().Column(kType), (Texts{"I", "VA40", "D"}));
        EXPECT_EQ(attributes.Grid().Column(kIdentifier), (Texts{"x", "", ""}));
        attributes.Grid().GoToCell(kName, 1);
        EXPECT_EQ(attributes.Item(IDC_ATTRIBUTES_DOMAIN).Text(), "TEXT");
        Screenshot("cdm_attributes");
        attributes.Cancel();
        entities.Cancel();

        const JourneyWindow items = OpenList(IDM_CDM_DATA_ITEMS, "List of Data Items");
        EXPECT_EQ(items.Grid().RowCount(), 10);
        Screenshot("cdm_data_items");
        items.Cancel();
        const JourneyWindow rules = OpenList(IDM_CDM_RULES, "Rules");
        EXPECT_EQ(rules.Grid().Column(kName), Texts{"Five loans at most"});
        rules.Cancel();

        const JourneyWindow loans = Define(Between(kMember, kLoan), "Relationship Definition");
        EXPECT_EQ(loans.Item(IDC_RELATIONSHIP_ENTITY2).Text(), "Loan");
        EXPECT_TRUE(loans.Item(IDC_RELATIONSHIP_DEPENDENT2).IsChecked());
        EXPECT_EQ(loans.Item(IDC_RELATIONSHIP_ROLE2).Text(), "is made by");
        Screenshot("cdm_relationship");
        loans.Press(IDC_RELATIONSHIP_ENTITY1);
        const JourneyWindow member = FindDialog("Entity Definition");
        EXPECT_EQ(member.Item(IDC_ENTITY_CODE).Text(), "MEMBER");
        Screenshot("cdm_entity");
        member.Cancel();
        loans.Cancel();
        const JourneyWindow card = Define(Between(kMember, kCard), "Relationship Definition");
        EXPECT_TRUE(card.Item(IDC_RELATIONSHIP_ONE1).IsChecked());
        EXPECT_FALSE(card.Item(IDC_RELATIONSHIP_MANDATORY1).IsEnabled());
        card.Cancel();

        const JourneyWindow link = Define(Between(Between(kMember, kStudent), kTeacher), "Inheritance link");
        EXPECT_EQ(link.Item(IDC_INHERITANCE_LINK_CHILD).Text(), "Teacher");
        Screenshot("cdm_inheritance_link");
        link.Press(IDC_INHERITANCE_LINK_INHERITANCE);
        const JourneyWindow inheritance = FindDialog("Inheritance Definition");
        EXPECT_TRUE(inheritance.Item(IDC_INHERITANCE_EXCLUSIVE).IsChecked());
        EXPECT_EQ(inheritance.Item(IDC_SPECIFIER_CODE).Text(), "KIND");
        EXPECT_EQ(inheritance.Item(IDC_SPECIFIER_LENGTH).Text(), "10");
        Screenshot("cdm_inheritance");
        inheritance.Cancel();
        link.Cancel();
    }
};

TEST_F(ConceptualJourney, DrawsChecksSavesAndFindsAModelAgain) {
    Start();
    DrawLibrary();
    PressKey(VK_F4);
    EXPECT_NE(MessagesText().find("Model is correct"), std::string::npos) << MessagesText();
    FindDialog("Messages").CloseWith(IDC_MESSAGES_OK);
    Menu(IDM_CDM_SHOW_DATA_TYPES);
    Screenshot("cdm_diagram");
    SaveAs("library.cdm");
    Exit();

    Start(Path("library.cdm"));
    EXPECT_TRUE(MenuItem(IDM_CDM_SHOW_DATA_TYPES).checked);
    Screenshot("cdm_reopened");
    ExpectLibrary();
    Exit();
}

TEST_F(ConceptualJourney, BadFilesAreRefusedAndLeftAlone) {
    Start();
    DrawEntity(kMember, "Member", {{"Member no", "I"}});
    SaveAs("good.cdm");
    const std::string good = ReadFileText("good.cdm");
    const std::pair<const char*, std::string> files[] = {
        {"cut.cdm", good.substr(0, good.find("MEMBER_NO"))},
        {"physical.cdm", StrReplaceAll(good, "Q-Vantelor/CDM", "Q-Vantelor/PDM")},
        {"letter.cdm", "Dear reader,\r\n"},
    };
    for (const auto& [name, content] : files) {
        WriteFileText(name, content);
        Menu(IDM_OPEN);
        ChooseFile(Path(name));
        AnswerBox("Unknown file format");
        Menu(IDM_SAVE);
        FindDialog("to be Saved").Cancel();
        EXPECT_EQ(ReadFileText(name), content) << name;
    }
    Menu(IDM_OPEN);
    ChooseFile(Path("missing.cdm"));
    EXPECT_NE(StrToLower(AnswerBox("")).find("missing.cdm"), std::string::npos);
}

TEST_F(ConceptualJourney, EveryChangeMakesCloseAsk) {
    Start();
    DrawEntity(kMember, "Member", {{"Member no", "I"}});
    DrawEntity(kLoan, "Loan", {});
    SaveAs("model.cdm");
    const auto addTo = [&](int command, std::string_view caption) {
        const JourneyWindow list = OpenList(command, caption);
        AddRow(list, "Another");
        list.Ok();
    };
    const std::function<void()> changes[] = {
        [&] { OpenList(IDM_MODEL_DEFINITION, "Model Definition").Ok(); },
        [&] { Define(kMember, "Entity Definition").Ok(); },
        [&] { Relate(kMember, kLoan, "makes", {}); },
        [&] {
            View().RightClick(kLoan);
            ChooseFromPopup("Description");
            const JourneyWindow editor = FindDialog("Description of");
            TypeText("A book on its way");
            editor.CloseWith(IDC_TEXT_OK);
        },
        [&] { View().Drag(kLoan, kBook); },
        [&] { addTo(IDM_CDM_DATA_ITEMS, "Data Items"); },
        [&] { addTo(IDM_CDM_DOMAINS, "Domains"); },
        [&] { addTo(IDM_CDM_RULES, "Rules"); },
        [&] { addTo(IDM_CDM_ENTITIES, "Entities"); },
        [&] {
            View().Click(kMember);
            Menu(IDM_COPY);
            Menu(IDM_PASTE);
        },
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(&change - changes);
        change();
        Menu(IDM_CLOSE);
        AnswerBox("has been changed", IDCANCEL);
        Menu(IDM_SAVE);
    }
    Menu(IDM_CLOSE);
    EXPECT_TRUE(ModelWindows().empty());
}

TEST_F(ConceptualJourney, ASaveThatFailsKeepsTheWindowAndTheFile) {
    Start();
    SaveAs("model.cdm");
    const std::string saved = ReadFileText("model.cdm");
    DrawEntity(kMember, "Member", {});
    ASSERT_TRUE(CreateDirectoryA(Path("model.old").c_str(), nullptr));  // In the way of the backup.
    Menu(IDM_CLOSE);
    AnswerBox("has been changed", IDYES);
    AnswerBox("");
    EXPECT_EQ(ModelWindows().size(), 1u);
    EXPECT_EQ(ReadFileText("model.cdm"), saved);
}

TEST_F(ConceptualJourney, TheBackgroundsPopupMenuIsTheModels) {
    Start();
    View().Click(kBackground);  // A key held before the pointer's first visit does not reach the program.
    {
        const HeldKey control(VK_CONTROL);
        View().RightClick(kBackground);
        Screenshot("cdm_popup");
    }
    ChooseFromPopup("List of Entities");
    FindDialog("List of Entities").Cancel();
    Exit();
}

TEST_F(ConceptualJourney, PreferencesOpenAndASubModelIsCheckedByItself) {
    Start();
    DrawEntity(kMember, "Member", {});
    View().Click(kBackground);
    const JourneyWindow preferences = OpenList(IDM_PREFERENCES, "Preferences");
    Screenshot("cdm_preferences");
    preferences.Ok();
    Menu(IDM_SUB_MODEL_NEW);
    FindDialog("Select Objects").Ok();
    ASSERT_EQ(ModelWindows().size(), 2u);
    for (const int scope : {IDC_CHECK_SUB_MODEL, IDC_CHECK_GLOBAL_MODEL}) {
        const JourneyWindow question = OpenList(IDM_CHECK_MODEL, "Check a Conceptual");
        question.Press(scope);
        Screenshot("cdm_check_scope");
        question.Ok();
        EXPECT_EQ(MessagesText().find("has no Attribute") == std::string::npos, scope == IDC_CHECK_SUB_MODEL);
        FindDialog("Messages").CloseWith(IDC_MESSAGES_OK);
    }
}

}  // namespace
}  // namespace qv
