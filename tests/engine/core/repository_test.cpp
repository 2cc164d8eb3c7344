/*
 * Tests a model as a store of objects: creating, finding, deleting, linking and grouping them,
 * then writing them out and reading them back. Each test gets a fresh model, which AddBook and
 * Cite fill; Names joins the names of a list into one string, so that its members and their order
 * are checked at once. Write and Read put books before citations, because a citation's row finds
 * its ends through the maps that the books' rows have filled.
 */
#include "engine/core/fields.h"
#include "engine/core/refusal.h"
#include "support/test_host.h"

namespace qv {
namespace {

struct Library : MdlModel {
    static constexpr ObjClassDesc kClass{.id = 101, .name = {1, "Model"}, .shortName = {2, "Model"}};
};

struct Shelving {
    BoundedText<8> room;
    char row = 'a';
};

struct Book : ObjHeader {
    static constexpr ObjClassDesc kClass{.id = 102, .name = {3, "Book"}, .shortName = {4, "Bk"}, .inSubModels = true};

    int64_t printed = 0;
    bool onLoan = false;
    Shelving shelving;
};

struct Citation : ObjLink {
    static constexpr ObjClassDesc kClass{
        .id = 103, .name = {5, "Entry"}, .shortName = {6, "Cite"}, .startsWithVowel = true, .inSubModels = true};

    Handle<Book> via;
    ObjSet seeAlso;
};

// The columns ROOM and ROW belong to the nested Shelving but are written in the book's own row.
constexpr auto kBookSection = MakeSection<Book>(
    "VXTBOOK", IdentityFields("BOOK"), kNameField, kCodeField, kDescriptionField,
    Field{"CDAT", &Book::printed, Digits{12}}, Field{"LOAN", &Book::onLoan},
    Within(&Book::shelving, std::tuple{Field{"ROOM", &Shelving::room}, Field{"ROW", &Shelving::row}}));

constexpr auto kCitationSection =
    MakeSection<Citation>("VXTCITE", IdentityFields("CITE"), End1Field("BOOK1"), End2Field("BOOK2"), kNameField,
                          Field{"VIA", &Citation::via}, Field{"LOBJ", &Citation::seeAlso});

template <typename T>
std::string Names(const ObjList<T>& objects) {
    std::string names;
    for (const T& object : objects) names += object.Name().view();
    return names;
}

class Repository : public HostTest {
protected:
    // Name and code get the same text, and nothing here keeps a code from being used twice; tests
    // rely on that to make clashes.
    Book& AddBook(std::string_view name) {
        Book& book = ObjCreate<Book>(*model);
        ObjSetName(book, name);
        ObjSetCode(book, name);
        return book;
    }

    Citation& Cite(std::string_view name, Book& from, Book& to) {
        auto& citation = ObjCreateLink<Citation>(*model, &from, &to);
        ObjSetName(citation, name);
        return citation;
    }

    std::unique_ptr<Library> model = MdlCreate<Library>();
};

TEST_F(Repository, NumbersAndNamesNewObjectsAboveWhatAFileHeld) {
    // The highest number so far counts, not the number of objects: after 57 comes 58, and the
    // default name and code are made from the short name and that number.
    ObjSetId(ObjCreate<Book>(*model), 57);
    const Book& book = ObjCreate<Book>(*model);
    EXPECT_EQ(book.Name(), "Bk_58");
    EXPECT_EQ(book.Code(), "BK_58");
    EXPECT_EQ(MdlFindObjectById(*model, 58), &book);

    // While loading is on, a new object gets no default name.
    const auto loading = ObjSetLoading();
    EXPECT_TRUE(ObjCreate<Book>(*model).Name().empty());
}

TEST_F(Repository, IndexesFollowRenamingDeletingAndReordering) {
    Book& first = AddBook("Caf\xE9");
    // Names are found whatever their case and accents; the same text is not found as a code.
    EXPECT_EQ(MdlFindObjectByName<Book>(*model, "CAFE"), &first);
    EXPECT_EQ(MdlFindObjectByCode<Book>(*model, "CAFE"), nullptr);

    Book& second = AddBook("x");
    // Both books now have the code "x". The one earlier in the model is found, and passing it as
    // the last argument finds the next.
    ObjSetCode(first, "x");
    EXPECT_EQ(MdlFindObjectByCode<Book>(*model, "x"), &first);
    EXPECT_EQ(MdlFindObjectByCode<Book>(*model, "x", &first), &second);

    MdlReorderObjects(*model, {&second, &first});
    EXPECT_EQ(MdlFindObjectByCode<Book>(*model, "x"), &second);
    ObjDelete(second);
    EXPECT_EQ(MdlFindObjectByCode<Book>(*model, "x"), &first);
}

TEST_F(Repository, KeepsOrderWhenMostObjectsAreDeletedDuringAWalk) {
    for (int i = 0; i < 500; ++i) AddBook(std::to_string(i));
    ASSERT_NE(MdlFindObjectByCode<Book>(*model, "0"), nullptr);
    for (Book& book : MdlListOfClass<Book>(*model)) {
        // Only 1, 201 and 401 leave the remainder 1 and stay. The walk goes on although the object
        // it stands on has just been deleted.
        if (StrToInt(book.Name()) % 200 != 1) ObjDelete(book);
    }
    EXPECT_EQ(Names(MdlList(*model)), "1201401");
    EXPECT_NE(MdlFindObjectByCode<Book>(*model, "401"), nullptr);
}

TEST_F(Repository, MakesCodesUniqueWithinThirtyCharacters) {
    const std::string full(30, 'A');
    AddBook(full);
    Book& second = AddBook(full);
    Book& third = AddBook(full);
    EXPECT_TRUE(MdlMakeCodeUnique(second));
    EXPECT_TRUE(MdlMakeCodeUnique(third, true));
    EXPECT_EQ(second.Name(), full);
    // The code is full at 30 characters, so a letter gives way to the number: 29 times A and then
    // "3". Asked again, the code is already unique and nothing changes.
    EXPECT_EQ(third.Code(), full.substr(1) + "3");
    EXPECT_FALSE(MdlMakeCodeUnique(third, true));
}

TEST_F(Repository, DeletingFreesNewObjectsAndLeavesAMarkOfOthers) {
    Book& old = AddBook("a");
    // Without the New flag, a deleted object stays in the model as a mark. The new citations "1"
    // and "2" are freed, which their handles show; "a" and "3" remain, listed only with
    // Deleted::Include.
    old.flags.Clear(ObjFlag::New);
    Book& other = AddBook("b");
    const Handle<Citation> fresh = &Cite("1", old, other);
    const Handle<Citation> reflexive = &Cite("2", old, old);
    Cite("3", other, old).flags.Clear(ObjFlag::New);

    ObjDelete(old);
    EXPECT_FALSE(fresh || reflexive);
    EXPECT_EQ(Names(MdlList(*model)), "b");
    EXPECT_EQ(Names(MdlList(*model, Deleted::Include)), "ab3");
    EXPECT_TRUE(ObjDependants(other).empty());
}

TEST_F(Repository, UndoesASoftDeletionWithItsLinks) {
    Book& book = AddBook("a");
    Cite("1", book, AddBook("b"));
    ObjSoftDelete(book);
    EXPECT_EQ(Names(MdlList(*model)), "b");
    ObjUndelete(book);
    EXPECT_EQ(Names(MdlList(*model)), "ab1");
}

TEST_F(Repository, ClosesASetOverItsLinks) {
    Book& a = AddBook("a");
    Book& b = AddBook("b");
    Book& c = AddBook("c");
    Citation& ab = Cite("1", a, b);
    Citation& bc = Cite("2", b, c);
    // The list comes by value, so each case starts from its own. A link joins when both its ends
    // are listed; with addEnds the missing ends are added, without it a link lacking an end is
    // dropped. In the last case b is missing, so both links go.
    const auto closed = [](ObjList<> list, bool addEnds) {
        ObjListCloseLinks(list, {}, addEnds);
        return Names(list);
    };
    EXPECT_EQ(closed({&a, &b}, false), "ab1");
    EXPECT_EQ(closed({&ab}, true), "1ab");
    EXPECT_EQ(closed({&ab, &bc, &a}, false), "a");
}

TEST_F(Repository, ASubModelListsItsMembersAndTheLinksBetweenThem) {
    Book& a = AddBook("a");
    Book& b = AddBook("b");
    Cite("1", a, b);
    Cite("2", b, AddBook("c"));
    MdlModel& subModel = MdlAttachSubModel(*model, MdlCreate<Library>());
    SubAddObject(subModel, b);
    SubAddObject(subModel, a);
    // Link "1" has both ends among the members; link "2" leads to c, which is no member, and stays
    // out.
    SubAddInnerLinks(subModel);
    EXPECT_EQ(Names(MdlList(subModel)), "ba1");

    ObjDelete(a);
    EXPECT_EQ(Names(MdlList(subModel)), "b");

    MdlSetModifiedTree(*model, false);
    EXPECT_FALSE(MdlIsModified(*model));
    // A change in the sub-model makes the whole model count as modified.
    MdlSetModified(subModel);
    EXPECT_TRUE(MdlIsModified(*model));
}

TEST_F(Repository, SpeaksOfObjectsAndRefusesClashingDrafts) {
    Book& book = AddBook("A");
    const Citation& citation = Cite("", book, AddBook("B"));
    // The citation has no name, so its number stands in: the books took 1 and 2.
    EXPECT_EQ(ObjFormatTitle(citation), "Entry  #3 between Book \"A\" and Book \"B\"");
    ObjSetNameCodeVars(citation);
    ClsSetPluralVar(Citation::kClass);
    EXPECT_EQ(VarExpandText("%@CONE% %@CLSSNAME%, %@PLURAL%"), "An Entry, Entries");

    NameAndCode draft(book);
    // The draft clashes with the code "B" in spite of its blanks and lower case, and the verdict
    // points to the member at fault.
    draft.code = " b ";
    const Verdict verdict = ObjCheckNameAndCode(book, draft);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->message, text::kSameCodeExists);
    EXPECT_EQ(verdict->member, &draft.code);
}

std::string Write(const MdlModel& model) {
    FilStream stream;
    EXPECT_TRUE(TblWriteSection(stream, kBookSection, MdlListOfClass<Book>(model, Deleted::Include)));
    EXPECT_TRUE(TblWriteSection(stream, kCitationSection, MdlListOfClass<Citation>(model, Deleted::Include)));
    return std::string(stream.Contents());
}

std::unique_ptr<Library> Read(const std::string& file) {
    auto model = MdlCreate<Library>();
    FilStream stream(file);
    OidMaps maps;
    EXPECT_TRUE(TblSeekTable(stream, kBookSection.name));
    for (TblSectionReader row(stream, kBookSection, maps); row.Next();) {
        Book& book = ObjCreate<Book>(*model);
        row.Load(book);
        // Records the book under its number, by which the citations' rows find it below.
        row.Map(book);
    }
    EXPECT_TRUE(TblSeekTable(stream, kCitationSection.name));
    for (TblSectionReader row(stream, kCitationSection, maps); row.Next();) {
        // A link is created with its ends, so they are looked up before the row is loaded.
        row.Load(ObjCreateLink<Citation>(*model, row.Object<Book>("BOOK1"), row.Object<Book>("BOOK2")));
    }
    EXPECT_FALSE(stream.Failed());
    return model;
}

TEST_F(Repository, IsWrittenAndReadBackEqualWithAwkwardValues) {
    std::string printable;
    for (int c = ' '; c <= 0xFF; ++c) {
        const std::string ansi(1, static_cast<char>(c));
        // A character that does not survive the way to OEM and back could not be read back equal.
        if (StrFromOem(StrToOem(ansi)) == ansi) printable += ansi;
    }
    std::string megabyte;
    while (megabyte.size() < 1'000'000) megabyte += printable + "\\\r\n/END_TABLE VXTBOOK\r\n";
    // Backslashes also mark continued lines in the file, so a text that ends in one is a hard
    // case.
    megabyte += "end\\";

    // The remaining numbers start at 2, so a reader that numbered the objects afresh would write
    // another file.
    ObjDelete(AddBook("leaves a gap in the ids"));
    Book& a = AddBook("/END_TABLE");
    a.description = megabyte;
    // Too large for 32 bits.
    a.printed = 5'000'000'000;
    a.onLoan = true;
    a.shelving = {"attic", 'z'};
    Book& b = AddBook("back\\");
    Citation& citation = Cite("1", a, b);
    citation.via = &b;
    citation.seeAlso = ObjSet(ObjList<>{&b, &a});

    const std::string file = Write(*model);
    const auto copy = Read(file);
    // Compared outside of EXPECT_EQ, which would print a megabyte on failure.
    EXPECT_TRUE(Write(*copy) == file);

    const Citation& read = *MdlListOfClass<Citation>(*copy).First();
    EXPECT_TRUE(read.End1()->description == megabyte);
    EXPECT_EQ(read.End1<Book>()->printed, a.printed);
    EXPECT_EQ(read.End1<Book>()->shelving.room, "attic");
    EXPECT_EQ(read.via, read.End2<Book>());
    EXPECT_EQ(Names(read.seeAlso.List()), "back\\/END_TABLE");
}

}  // namespace
}  // namespace qv
