/*
 * Checks the layer that lists, reads, compiles and creates library entries through a loadable
 * interface, here replaced by one that works on libraries in memory. The fixture installs a
 * platform whose load function hands out that interface, or reports what is missing. Tests load it
 * first, then call the layer and compare three traces: the entries in files, the numbers of the
 * message boxes, and the compile errors in shown. Failures are forced by giving the interface a
 * result code for a named operation.
 */
#include "engine/devtool/library.h"
#include "engine/devtool/texts.h"
#include "support/kfl_library.h"
#include "support/test_host.h"

namespace qv {
namespace {

constexpr std::string_view kLibrary = "C:\\work\\orders.kfl";
constexpr std::string_view kDefaults = "C:\\tool\\qvdef.kfl";
// As an entry's type, 0 means an application. As a kind passed to the listing calls, 0 asks for
// all kinds, and as a result it means that nothing was found.
constexpr int32_t kApplicationType = 0;

class UlkTest : public HostTest {
protected:
    UlkTest() {
        files[std::string(kLibrary)] = KflLibrary{"mine",
                                                  {{"customer", 4, "Customers", "KFSELECT()"},
                                                   {"_%blank%_", 7, "Empty window", "w"},
                                                   {"_%main%_", 3, "Main menu", "m"},
                                                   {"Panel", 1, "", ViewPanelSource()}}};
        files[std::string(kDefaults)] = KflLibrary{"defaults", {{"default", kApplicationType, "Default", "app"}}};
        // Both functions hold a pointer to this fixture, so the destructor must take them out of
        // the platform again before the next test.
        UlkInstallPlatform({.load = [this] { return Load(); },
                            .showCompileError =
                                [this](const UlkCompileError* error, const UlkEntry& entry) {
                                    // A null error means that the entry failed for a reason other
                                    // than its source, and is noted as "name failed".
                                    shown.push_back(error ? StrCat(entry.name, ":", StrFromLong(error->line), ":",
                                                                   StrFromLong(error->column), " ", error->message)
                                                          : StrCat(entry.name, " failed"));
                                }});
    }
    ~UlkTest() override { UlkInstallPlatform({}); }

    static std::string ViewPanelSource() {
        return "release 4;\r\ntable(column=(type=char(20) name=cust_name dbname=\"c.n\" )\r\n"
               " column=(type=long name=cust_id)\r\n)";
    }

    // Counts each attempt, failed ones too. An empty result stands for missing libraries, and a
    // null interface with a name stands for a missing entry point.
    UlkLoaded Load() {
        ++loads;
        if (missingDlls) return {};
        if (!missingEntryPoint.empty()) return {nullptr, missingEntryPoint};
        auto points = std::make_unique<KflMemoryLibraries>(files);
        // Only a borrowed pointer: the interface belongs to the caller once it is returned, so
        // fake may be used only while that interface stays loaded.
        fake = points.get();
        return {std::move(points), {}};
    }

    KflFiles files;
    KflMemoryLibraries* fake = nullptr;
    bool missingDlls = false;
    std::string missingEntryPoint;
    int loads = 0;
    std::vector<std::string> shown;
};

TEST_F(UlkTest, LoadingReportsMissingLibrariesEachTimeAndKeepsAnOpenSession) {
    missingDlls = true;
    EXPECT_FALSE(UlkLoadInterface());
    EXPECT_FALSE(UlkLoadInterface());
    // Taking the boxes also empties the list, so each check sees only what came since the last
    // one. Without an interface, the version and the listing below answer with 0 and nothing, and
    // add no box.
    EXPECT_EQ(TakeBoxes(), (BoxIds{14050, 14050}));
    EXPECT_EQ(UlkGetVersion(), 0);
    EXPECT_TRUE(UlkListEntries(kLibrary, 0).empty());

    missingDlls = false;
    missingEntryPoint = "KFULKA_LibraryEntryCopy";
    EXPECT_FALSE(UlkLoadInterface());
    EXPECT_EQ(TakeBoxes(), BoxIds{14051});
    EXPECT_EQ(LastBoxText(), "Can not find function 'KFULKA_LibraryEntryCopy'");

    missingEntryPoint.clear();
    ASSERT_TRUE(UlkLoadInterface());
    ASSERT_TRUE(UlkLoadInterface());
    // Two attempts without libraries, one without the entry point and one that worked make four.
    // The second successful call found an open session and loaded nothing.
    EXPECT_EQ(loads, 4);
    EXPECT_EQ(UlkGetVersion(), 40);

    UlkEndSession();
    EXPECT_EQ(UlkGetVersion(), 0);
    EXPECT_TRUE(UlkListEntries(kLibrary, 0).empty());
}

TEST_F(UlkTest, ListingsRememberEveryEntryAndShowTheKindsAskedFor) {
    ASSERT_TRUE(UlkLoadInterface());
    // Asks for queries only, yet the menu is found two lines further down, since the listing
    // remembers what it did not return.
    EXPECT_EQ(UlkListEntries(kLibrary, kUlkQuery), std::vector<std::string>{"customer"});
    // Names are found without regard to case, and the result is the kind of the entry, or 0 when
    // the kind asked for does not fit.
    EXPECT_EQ(UlkFindListedEntry("CUSTOMER", kUlkQuery), kUlkQuery);
    EXPECT_EQ(UlkFindListedEntry("_%main%_", 0), kUlkMenu);
    EXPECT_EQ(UlkFindListedEntry("customer", kUlkWindow), 0);

    // With true, the comment follows the name after a tab.
    EXPECT_EQ(UlkListTemplates(kLibrary, kUlkMenu, true), std::vector<std::string>{"_%main%_\tMain menu"});
    EXPECT_EQ(UlkListTemplates(kLibrary, 0, false), (std::vector<std::string>{"_%blank%_", "_%main%_"}));
    // Nothing, and no box, for a library that cannot be read.
    EXPECT_TRUE(UlkListEntries("C:\\none.kfl", 0).empty());
    // The listing that failed has replaced the remembered one, so "customer" is no longer found.
    EXPECT_EQ(UlkFindListedEntry("customer", 0), 0);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(UlkTest, NamesAndQuotes) {
    // The name must begin with "_%" and end with "%_", but nothing has to stand between them, as
    // "_%%_" shows.
    for (const auto& [name, expected] :
         {std::pair{"_%X%_", true}, {"_%X", false}, {"X%_", false}, {"_%%_", true}, {"", false}, {"%_X_%", false}}) {
        EXPECT_EQ(UlkIsTemplateName(name), expected) << name;
    }
    // A quote gets a tilde before it. Tildes are doubled only where they stand before a quote or
    // at the end: "a~b" stays, "a~" gets a second one, and two tildes before a quote become four
    // and then a fifth for the quote itself.
    for (const auto& [text, escaped] : {std::pair{R"(a"b)", R"(a~"b)"},
                                        {"", ""},
                                        {"a~b", "a~b"},
                                        {"a~", "a~~"},
                                        {R"(a~"b)", R"(a~~~"b)"},
                                        {R"(~~")", R"(~~~~~")"}}) {
        EXPECT_EQ(UlkEscapeQuotes(text), escaped) << text;
    }
    EXPECT_EQ(UlkKindToType(kUlkWindow), 7);
    // A plain type number passes through unchanged, while a type without a kind, such as 9, gives
    // 0.
    EXPECT_EQ(UlkKindToType(3), 3);
    EXPECT_EQ(UlkTypeToKind(4), kUlkQuery);
    EXPECT_EQ(UlkTypeToKind(9), 0);
}

TEST_F(UlkTest, CompileErrorsAreShownOneByOneAndOtherFailuresAsTheEntrys) {
    ASSERT_TRUE(UlkLoadInterface());
    // The parenthesis opened on the second line is never closed, hence the position 2:1 in the
    // error.
    UlkEntry query{.name = "orders", .kind = kUlkQuery, .text = "KFSELECT( TABLE(NAME=\"orders\")\r\n ("};
    EXPECT_FALSE(UlkImportEntry(kLibrary, query));
    EXPECT_EQ(shown, std::vector<std::string>{"orders:2:1 Unbalanced parentheses: '(' is not closed"});
    EXPECT_TRUE(TakeBoxes().empty());

    shown.clear();
    fake->faults["CompileEntryImport"] = -7;
    EXPECT_FALSE(UlkImportEntry(kLibrary, {.name = "main", .kind = kUlkMenu, .text = "m"}));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
    EXPECT_EQ(LastBoxText(), "ULKA Error: Library I/O error");
    EXPECT_EQ(shown, std::vector<std::string>{"main failed"});
    // The text names the kind and the entry from what the failed import left behind, so it has to
    // be read before another call changes that.
    EXPECT_EQ(ResLoadExpandedString(text::kUlkEntryFailed),
              "[An ULKA Error occured while attempting to compile/insert Menu 'main']");

    // A fault serves for one call. The menu's import used up the -7, so this one goes through with
    // the corrected text.
    query.text = "KFSELECT( TABLE(NAME=\"orders\"))";
    EXPECT_TRUE(UlkImportEntry(kLibrary, query));
    EXPECT_EQ(files[std::string(kLibrary)].entries.back().source, *query.text);
}

TEST_F(UlkTest, ExportIsSilentForAMissingEntryOnlyWhenAskedToBe) {
    ASSERT_TRUE(UlkLoadInterface());
    UlkEntry entry{.name = "customer", .kind = kUlkQuery};
    ASSERT_TRUE(UlkExportEntry(kLibrary, entry, true));
    EXPECT_EQ(entry.text, "KFSELECT()");
    EXPECT_EQ(entry.comment, "Customers");

    UlkEntry missing{.name = "nothing", .kind = kUlkQuery};
    // The last argument says whether a missing entry is worth a box. It makes no difference to
    // other failures, as the -10 below shows.
    EXPECT_FALSE(UlkExportEntry(kLibrary, missing, false));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(UlkExportEntry(kLibrary, missing, true));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});

    fake->faults["LibraryEntryExport"] = -10;
    EXPECT_FALSE(UlkExportEntry(kLibrary, entry, false));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
    // The text read by the first export is gone: a failed export does not leave the old source in
    // the entry.
    EXPECT_FALSE(entry.text);

    EXPECT_FALSE(UlkEntryExists(kLibrary, "nothing", kUlkQuery));
    EXPECT_TRUE(TakeBoxes().empty());
    // A missing entry is an ordinary answer and stays silent, but a library that cannot be read is
    // an error and gets its box.
    EXPECT_FALSE(UlkEntryExists("C:\\none.kfl", "nothing", kUlkQuery));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
}

TEST_F(UlkTest, ViewPanelColumnsComeFromItsSource) {
    ASSERT_TRUE(UlkLoadInterface());
    EXPECT_EQ(UlkListViewPanelColumns(kLibrary, "Panel"), (std::vector<std::string>{"cust_name", "cust_id)\r\n)"}));
    // A panel that is not there gives no list at all, which differs from an empty list.
    EXPECT_FALSE(UlkListViewPanelColumns(kLibrary, "Other"));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
}

// The copy of "default" that the creation starts with never stays in the user's library.
TEST_F(UlkTest, ApplicationCreationLeavesNoDefaultBehind) {
    VarSet("KFAPP", "shop");
    // Comes back in the comment of the application made from the template, checked below.
    VarSet("MODLNAME", "Shop");
    VarSet("KFDEFLIB", kDefaults);
    ASSERT_TRUE(UlkLoadInterface());
    ASSERT_TRUE(UlkCreateApplication(kDefaults, kLibrary, "shop"));
    // Reads the names anew at each call, so it shows the library as it is after the latest
    // creation.
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const KflEntry& entry : files[std::string(kLibrary)].entries) names.push_back(entry.name);
        return names;
    };
    EXPECT_EQ(entries(), (std::vector<std::string>{"customer", "_%blank%_", "_%main%_", "Panel", "shop"}));
    // Refers into the vector of entries. Use it only up to the next creation, which may add an
    // entry and move the others.
    const KflEntry& made = files[std::string(kLibrary)].entries.back();
    EXPECT_EQ(made.comment, "Application Created from model Shop");
    EXPECT_TRUE(made.source.starts_with("forward\r\n")) << made.source;
    EXPECT_NE(made.source.find("appname = \"shop\"\r\n"), std::string::npos);

    // From the default library's own entry of that name.
    files[std::string(kDefaults)].entries.push_back({"store", kApplicationType, "Stock store", "store source"});
    ASSERT_TRUE(UlkCreateApplication(kDefaults, kLibrary, "store"));
    EXPECT_EQ(files[std::string(kLibrary)].entries.back().source, "store source");
    EXPECT_EQ(files[std::string(kLibrary)].entries.back().comment, "Stock store");

    // Every way out after the copy; "store" takes the export path, "third" the template's.
    for (const auto& [operation, application] : {std::pair{"LibraryEntryInformation", "third"},
                                                 {"SessionSetLibraryList", "third"},
                                                 {"CompileEntryImport", "third"},
                                                 {"LibraryEntryExport", "store"}}) {
        fake->faults[operation] = -1;
        EXPECT_FALSE(UlkCreateApplication(kDefaults, kLibrary, application)) << operation;
        EXPECT_EQ(TakeBoxes(), BoxIds{14059}) << operation;
        EXPECT_EQ(std::ranges::count(entries(), "default"), 0) << operation;
    }
    // Of the four failures only the import concerns the entry's own source, so it alone reaches
    // showCompileError.
    EXPECT_EQ(shown, std::vector<std::string>{"third failed"});

    // Two results of the copy share box 14052 and one has its own, 14053. Any other, here -8,
    // falls to the general box.
    for (const auto& [result, box] : {std::pair{-4, 14052}, {-7, 14052}, {-3, 14053}, {-8, 14059}}) {
        fake->faults["LibraryEntryCopy"] = result;
        EXPECT_FALSE(UlkCreateApplication(kDefaults, kLibrary, "fourth"));
        EXPECT_EQ(TakeBoxes(), BoxIds{box}) << result;
    }
}

TEST_F(UlkTest, ErrorTextsAreTheInterfacesOrTheCodes) {
    ASSERT_TRUE(UlkLoadInterface());
    EXPECT_FALSE(UlkCreateLibrary(kLibrary, "again"));
    EXPECT_EQ(LastBoxText(), "ULKA Error: The library exists already.");
    // A code with a known text is shown by that text. The next one, -16, has none and is shown by
    // its number.
    fake->faults["LibraryCreate"] = -15;
    EXPECT_FALSE(UlkCreateLibrary("C:\\new.kfl", "new"));
    EXPECT_EQ(LastBoxText(), "ULKA Error: Object has no references");
    fake->faults["LibraryCreate"] = -16;
    EXPECT_FALSE(UlkCreateLibrary("C:\\new.kfl", "new"));
    EXPECT_EQ(LastBoxText(), "ULKA Error: Error -16");
    EXPECT_EQ(TakeBoxes(), (BoxIds{14059, 14059, 14059}));
    ASSERT_TRUE(UlkCreateLibrary("C:\\new.kfl", "new"));
    EXPECT_EQ(files["C:\\new.kfl"].comment, "new");
}

TEST_F(UlkTest, AFailedSessionLeavesTheInterfaceLoadedAndTheNextLoadOpensOne) {
    ASSERT_TRUE(UlkLoadInterface());
    // Setting the library opens a new session, which fails here without a box. The version is
    // still 40 afterwards, so the interface itself stayed loaded.
    fake->faults["SessionOpen"] = -1;
    EXPECT_FALSE(UlkSetSingleLibrary(kLibrary, "shop"));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(UlkGetVersion(), 40);
    ASSERT_TRUE(UlkLoadInterface());
    EXPECT_TRUE(UlkSetSingleLibrary(kLibrary, "shop"));
    EXPECT_FALSE(UlkSetSingleLibrary("C:\\none.kfl", "shop"));
    EXPECT_EQ(TakeBoxes(), BoxIds{14059});
}

}  // namespace
}  // namespace qv
