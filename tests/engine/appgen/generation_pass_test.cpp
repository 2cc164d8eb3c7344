/*
 * Runs whole generation passes over a small model of three tables and checks what ends up in the
 * libraries, the log and the settings file. The fixture holds the template sources in memory and
 * puts a fake server and a fake progress in place of the real ones. A test marks objects and sets
 * attributes first, then prepares a context, which collects the window records and menus from
 * them, and then runs the pass on it. The generated sources land in the same in-memory libraries
 * that held the templates, where the tests read them back by library and entry name.
 */
#include "engine/appgen/generation_pass.h"

#include <gtest/gtest.h>

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/generator_fixture.h"
#include "engine/appgen/menu_script.h"
#include "engine/appgen/window_generation.h"
#include "engine/core/files.h"
#include "engine/core/model.h"
#include "engine/core/settings.h"

namespace qv {
namespace {

constexpr std::string_view kTemplates = "C:\\KF\\TEMPLATE.KFL";

// A generation server that answers every request with a ViewPanel of every column of the model.
class FakeServer : public AgnServer {
public:
    // Keeps a reference to the model, so the model must outlive the server.
    explicit FakeServer(const PdmModel& model) : model_(model) {}

    bool Begin(std::optional<std::string_view>) override { return true; }
    // Connections go into the same list as the requests, so the size of four in the first test is
    // one connection and three statements.
    bool ConnectProfile(std::string_view profile) override {
        profile_ = profile;
        requests.push_back(StrCat("connect ", profile));
        return true;
    }
    void DisconnectProfile() override { profile_.clear(); }
    bool HasProfile() const override { return !profile_.empty(); }
    const std::string& ProfileName() const override { return profile_; }
    bool SendRequest(std::string_view requestFile) override {
        const std::string request = FilLoadFile(requestFile).value_or("<none>");
        requests.push_back(request);
        std::string columns;
        // The columns do not depend on the statement. Each name is the lower-case table and column
        // code, so CUSTOMER.ID becomes customer_id, the name that the expected key lists and
        // getitemnumber calls contain.
        for (const PdmTable& table : MdlListOfClass<PdmTable>(model_)) {
            for (const PdmColumn& column : table.Columns()) {
                columns += StrCat(" column=(name=\"", StrToLower(StrCat(table.Code(), "_", column.Code())),
                                  "\" dbname=\"", table.Code(), ".", column.Code(), "\")");
            }
        }
        // The first line of a request is not part of the statement: from "DEFAULT\r\nselect
        // CUSTOMER.ID ..." the part from "select" on goes into the answer. A request must
        // therefore hold a line break.
        const std::string statement = request.substr(request.find("\r\n") + 2);
        return FilSaveFile(requestFile, StrCat("release 4;\r\nviewpanel(select=\"", statement, "\" presentation=grid",
                                               columns, ")\r\n"));
    }
    void Close() override {}
    void SetCancelCheck(std::function<bool()>) override {}

    // Connections and request texts in the order in which they came.
    std::vector<std::string> requests;

private:
    const PdmModel& model_;
    std::string profile_;
};

// Cancels once the given number of steps is done.
class FakeProgress : public AgnProgress {
public:
    void Begin(const AgnContext&, int32_t steps) override { total = steps; }
    void Update(int32_t stepsDone, int32_t, int32_t windows) override {
        done = stepsDone;
        shown = windows;
    }
    // A negative cancelAfter never cancels. With 1 the answer is false while done is 0 and true as
    // soon as Update has reported one step; 0 would cancel before the first step.
    bool Cancelled() override { return cancelAfter >= 0 && done >= cancelAfter; }
    // Records what the pass says about its own end, not what Cancelled answered, so a test can
    // tell that the pass took notice.
    void End(bool wasCancelled, int32_t) override { cancelled = wasCancelled; }

    // Stays -1 until the pass calls Begin, so a pass that never began can be told from one with no
    // steps.
    int32_t total = -1;
    int32_t done = 0;
    int32_t shown = 0;
    int32_t cancelAfter = -1;
    bool cancelled = false;
};

// The model, templates and server that the passes share. CUSTOMER is the parent of ORDERS through
// FK_ORDERS_CUSTOMER, the code by which the tests look the reference up.
class AgnGeneration : public GeneratorRunTest {
protected:
    AgnGeneration() {
        db.Table("CUSTOMER").Key("ID").Column("NAME", "varchar(30)");
        db.Table("ORDERS").Key("NUM").Column("CUST").Column("DAY", "date");
        // NOTE gets no key, which makes its window fail with code 1243 whenever its record is
        // generated.
        db.Table("NOTE").Column("TEXT", "varchar(80)");
        db.Reference("CUSTOMER", "ORDERS", {"CUST"});
        // The templates are single lines, so that an expected result can be written out whole.
        // Names between underscores are replaced in place, while a placeholder such as
        // "%GetItems%" is replaced together with its quotes: the table window ends in GetItems
        // without any.
        Put("_%Application%_", kUlkApplication, "application _%Application%_ \"%KeyNames%\" _%DatabaseProfile%_");
        Put("_%MenuBar%_", kUlkMenu, "");
        Put("_%WindowMenu%_", kUlkMenu, "");
        Put("_%Frame%_", kUlkWindow, "frame _%Frame%_ keys \"%KeyNames%\"");
        Put("_%TableWindow%_", kUlkWindow,
            "window _%TableWindow%_ title _%WindowTitle%_ of _%ViewPanel%_ keys \"%KeyNames%\" \"%KeyTypes%\" "
            "\"%GetItems%\"");
        Put("_%ViewWindow%_", kUlkWindow, "view _%ViewWindow%_");
        Put("_%ReferenceWindow%_", kUlkWindow,
            "reference _%ReferenceWindow%_ _%MasterViewPanel%_/_%DetailViewPanel%_ get \"%GetItems%\" detail "
            "\"%DetailKeyNames%\" types \"%KeyTypes%\"");
        Set(db.Model(), text::kAgnAttrProfileFile, "C:\\KF\\PROFILES.INI");
        Set(db.Model(), text::kAgnAttrApplicationName, "sales");
        // The factory hands ownership to its caller and keeps a plain pointer for the tests. That
        // pointer is good just as long as the caller keeps the server, and it refers to the one
        // made last.
        AgnInstallServer([this] {
            auto made = std::make_unique<FakeServer>(db.Model());
            server = made.get();
            return made;
        });
    }
    // The installed factory captures this fixture, so it is taken out before the fixture goes. The
    // run is ended here too, while the model and the libraries of the base classes still exist.
    ~AgnGeneration() override {
        AgnInstallServer({});
        AgnEndRun();
    }

    // An entry of the same name is removed first, so a test can replace a template that the
    // constructor put in; without that the library would hold two entries of one name.
    void Put(std::string_view name, int32_t kind, std::string_view source, std::string_view library = kTemplates) {
        std::vector<KflEntry>& entries = files[std::string(library)].entries;
        std::erase_if(entries, [&](const KflEntry& entry) { return entry.name == name; });
        entries.push_back({std::string(name), UlkKindToType(kind), "", std::string(source)});
    }
    // Returns a marker instead of failing, so a test can also check that an entry was not written.
    std::string Entry(std::string_view library, std::string_view name) {
        for (const KflEntry& entry : files[std::string(library)].entries) {
            if (entry.name == name) return entry.source;
        }
        return "<missing>";
    }
    // An unknown code gives the model itself, because a reference must refer to something.
    ObjHeader& Object(std::string_view code) {
        for (ObjHeader& object : MdlListObjects(db.Model())) {
            if (object.Code() == code) return object;
        }
        return db.Model();
    }
    // Sets the attribute that selects an object for a window. The tests call it before Prepare,
    // which makes the window records from it.
    void Generate(std::string_view code) { Set(Object(code), text::kAgnAttrGenerateWindow, "TRUE"); }
    AgnContext& Prepare() {
        AgnContext* context = AgnPrepareRun(db.Model());
        EXPECT_NE(context, nullptr) << LastBoxText();
        return *context;
    }

    // Null until the factory has been called, so it is read after a run.
    FakeServer* server = nullptr;
    FakeProgress progress;
};

TEST_F(AgnGeneration, APassMakesTheViewPanelsTheWindowsAndTheApplication) {
    Generate("CUSTOMER");
    Generate("FK_ORDERS_CUSTOMER");
    AgnContext& context = Prepare();
    // Two steps are the marked table and reference, since the test of the step count gets one for
    // each window record. The other two go with the application, which that test switches off.
    EXPECT_EQ(AgnCountSteps(context), 4);
    ASSERT_TRUE(AgnRunGeneration(context, progress)) << LogText();
    EXPECT_EQ(progress.done, 4);
    EXPECT_EQ(progress.shown, 3) << "the second menu counts, as the window records do";
    EXPECT_FALSE(progress.cancelled);

    EXPECT_EQ(Entry("C:\\KF\\APP.KFL", "w_main"), "frame w_main keys \"%KeyNames%\"") << "the main window's stay";
    EXPECT_EQ(Entry("C:\\KF\\APP.KFL", "sales"), "application sales \"%KeyNames%\" SALES");
    // The key name is the column name from the server's answer, customer_id. The type is "1" for
    // this key, and the same number stands for it in the reference window.
    EXPECT_EQ(Entry("C:\\KF\\WIN.KFL", "w_CUSTOMER"),
              "window w_CUSTOMER title CUSTOMER of vp_CUSTOMER keys \"customer_id\" \"1\" GetItems");
    // The master is the ViewPanel of the parent table, shared with the table window, and the
    // detail has a ViewPanel of its own with the prefix vpd_. GetItems becomes the call that reads
    // the key from the current master row.
    EXPECT_EQ(Entry("C:\\KF\\WIN.KFL", "w_FK_ORDERS_CUSTOMER"),
              "reference w_FK_ORDERS_CUSTOMER vp_CUSTOMER/vpd_FK_ORDERS_CUSTOMER get "
              "vp_master.getitemnumber(this.getrow(), \"customer_id\") detail \"customer_id\" types \"1\"");
    const std::string detail = Entry("C:\\KF\\VP.KFL", "vpd_FK_ORDERS_CUSTOMER");
    // The join turns into a condition on the child column: ORDERS.CUST is compared with :arg1, and
    // the argument is declared as a number in the check below.
    EXPECT_NE(detail.find("select=\"select ORDERS.NUM, ORDERS.CUST, ORDERS.DAY from ORDERS where ORDERS.CUST=:arg1\""),
              std::string::npos)
        << detail;
    EXPECT_NE(detail.find("arguments=((\"arg1\",number))"), std::string::npos) << detail;
    // The fake server put presentation=grid into its answer, so its absence shows that the answer
    // is edited before it is stored.
    EXPECT_EQ(detail.find("presentation="), std::string::npos) << "not kept";
    ASSERT_EQ(server->requests.size(), 4u);
    EXPECT_EQ(server->requests[0], "connect SALES");
    EXPECT_EQ(server->requests[1], "DEFAULT\r\nselect CUSTOMER.ID, CUSTOMER.NAME from CUSTOMER");

    // The library search list is written under a key made of the application library's path and
    // the application name. It holds the five libraries, separated by semicolons, in the order
    // template, application, menu, window, ViewPanel.
    EXPECT_EQ(IniReadString("C:\\KF\\PROFILES.INI", "Libraries", "$C:\\KF\\APP.KFL(sales)"),
              "C:\\KF\\TEMPLATE.KFL;C:\\KF\\APP.KFL;C:\\KF\\MENU.KFL;C:\\KF\\WIN.KFL;C:\\KF\\VP.KFL");
    EXPECT_TRUE(LogContains("The generation has ended.")) << LogText();
    EXPECT_TRUE(FilListFiles("C:\\TEMP").empty()) << "the request files are gone";
}

TEST_F(AgnGeneration, AFailingWindowShowsItsCodeAndAsksWhetherToGoOn) {
    Generate("NOTE");
    Generate("CUSTOMER");
    AgnContext& context = Prepare();
    // The answer is queued before the run because the box comes up in the middle of it. With Yes
    // the pass goes on and still returns true, although a step failed; the failure shows in the
    // closing log line.
    Answer(MsgAnswer::Yes);
    ASSERT_TRUE(AgnRunGeneration(context, progress)) << LogText();
    EXPECT_EQ(TakeBoxes(), BoxIds{6212});
    EXPECT_TRUE(LogContains("   [Error Code = 1243]")) << LogText();
    EXPECT_TRUE(LogContains("The table NOTE has no primary key")) << LogText();
    EXPECT_TRUE(LogContains("The generation has ended; some steps failed.")) << LogText();
    EXPECT_NE(Entry("C:\\KF\\WIN.KFL", "w_CUSTOMER"), "<missing>");

    // The same context is run again, so NOTE fails again. This time the answer No ends the pass,
    // which returns false and logs a cancellation, not an end with failures.
    Answer(MsgAnswer::No);
    EXPECT_FALSE(AgnRunGeneration(context, progress)) << LogText();
    EXPECT_TRUE(LogContains("The generation was cancelled.")) << LogText();
    TakeBoxes();
}

TEST_F(AgnGeneration, CancelStopsAfterTheRunningStep) {
    Generate("CUSTOMER");
    Generate("ORDERS");
    // Without the application the two windows are the only steps, so a cancel after one step
    // leaves exactly one window undone.
    Set(db.Model(), text::kAgnAttrGenerateApplication, "FALSE");
    AgnContext& context = Prepare();
    // CUSTOMER is generated while done is still 0. After its Update the count is 1, Cancelled
    // answers true, and ORDERS is never started.
    progress.cancelAfter = 1;
    EXPECT_FALSE(AgnRunGeneration(context, progress)) << LogText();
    EXPECT_TRUE(progress.cancelled);
    EXPECT_NE(Entry("C:\\KF\\WIN.KFL", "w_CUSTOMER"), "<missing>");
    EXPECT_EQ(Entry("C:\\KF\\WIN.KFL", "w_ORDERS"), "<missing>");
    EXPECT_EQ(Entry("C:\\KF\\APP.KFL", "w_main"), "<missing>");
    EXPECT_TRUE(LogContains("The generation was cancelled.")) << LogText();
}

TEST_F(AgnGeneration, AReferenceWhoseViewLacksTheJoinColumnsFailsWithAMessageOnly) {
    // The view shows NAME alone, while the join to ORDERS needs the parent column ID.
    PdmView& view = db.View("V_CUST", "select NAME from CUSTOMER", {"CUSTOMER"});
    // A fixed key lets the attribute below name the view: the master object is stored as the text
    // of its key.
    view.key = 31;
    Generate("FK_ORDERS_CUSTOMER");
    Set(Object("FK_ORDERS_CUSTOMER"), text::kAgnAttrMasterObject, "31");
    Set(db.Model(), text::kAgnAttrGenerateApplication, "FALSE");
    AgnContext& context = Prepare();
    AgnObjectEntry& window = *context.generation.entries.at(0);
    // The window is generated directly, outside a pass. The failure comes back as a code and a log
    // message; the box that asks whether to go on belongs to the pass, so none is expected here.
    EXPECT_EQ(AgnGenerateWindow(context, window), -1300);
    EXPECT_TRUE(LogContains(
        "The view V_CUST does not show every parent column of the joins of the reference FK_ORDERS_CUSTOMER"))
        << LogText();
    EXPECT_EQ(TakeBoxes(), BoxIds{});
}

TEST_F(AgnGeneration, TheStepsCountEveryWindowRecord) {
    Generate("CUSTOMER");
    Generate("ORDERS");
    Generate("NOTE");
    Set(db.Model(), text::kAgnAttrGenerateApplication, "FALSE");
    AgnContext& context = Prepare();
    // Switching a record off after the preparation leaves it in the list, where it still counts as
    // a step. The total stays 3 while just 2 are done, and 2 of 3 gives 66 percent, rounded down
    // from 66.67.
    context.generation.entries[2]->generate = false;
    EXPECT_EQ(AgnCountSteps(context), 3);
    ASSERT_TRUE(AgnRunGeneration(context, progress)) << LogText();
    EXPECT_EQ(progress.done, 2);
    EXPECT_EQ(AgnProgressPercent(progress.done, progress.total), 66);
}

TEST_F(AgnGeneration, TheFirstMenuGetsAnItemForEachWindow) {
    // Replaces the empty menu template by a complete script with one top-level item, m_windows.
    // Its text contains the menu placeholder, which the last checks expect to find replaced by
    // m_main.
    Put("_%MenuBar%_", kUlkMenu,
        "$KFExportHeader$m_bar.srm\r\nforward\r\nglobal type m_bar from menu\r\nend type\r\n"
        "type m_windows from menu within m_bar\r\nend type\r\nend forward\r\n\r\n"
        "global type m_bar from menu\r\nm_windows m_windows\r\nend type\r\nglobal \r\nm_bar m_bar\r\n\r\n"
        "on m_bar.create\r\nm_bar=this\r\nthis.m_windows=create m_windows\r\nthis.Item[]={this.m_windows}\r\n"
        "end on\r\n\r\ntype m_windows from menu within m_bar\r\nend type\r\n\r\non m_windows.create\r\n"
        "this.Text=\"&Windows of _%MenuBar%_\"\r\nend on\r\n");
    Set(db.Model(), text::kAgnAttrMenuMode, "1");
    Set(db.Model(), text::kAgnAttrGenerateFirstMenu, "TRUE");
    Set(db.Model(), text::kAgnAttrGenerateApplication, "FALSE");
    Generate("CUSTOMER");
    AgnContext& context = Prepare();
    // The three items are the root, the Windows item of the template and the new item for the
    // CUSTOMER window, already there before the pass runs.
    ASSERT_EQ(context.FirstMenu().items.size(), 3u);
    EXPECT_EQ(context.FirstMenu().items[2].text, "&CUSTOMER");
    EXPECT_TRUE(context.SecondMenu().items.empty()) << "the second menu is not generated";
    ASSERT_TRUE(AgnRunGeneration(context, progress)) << LogText();
    const std::string menu = Entry("C:\\KF\\MENU.KFL", "m_main");
    // The stored source is parsed again rather than compared as text. The lookup for ancestor
    // menus is empty, which is enough here because the menu comes straight from the built-in type
    // menu.
    const AgnMenuScript read = AgnReadMenuScript(menu, "m_main", {"M.KFL", "T.KFL", {}});
    ASSERT_EQ(read.items.size(), 3u) << menu;
    EXPECT_EQ(read.items[1].text, "&Windows of m_main");
    EXPECT_EQ(read.items[2].text, "&CUSTOMER");
    EXPECT_EQ(read.items[2].window, "w_CUSTOMER");
    // A parent is an index into the list: 1 is the Windows item.
    EXPECT_EQ(read.items[2].parent, 1);
}

}  // namespace
}  // namespace qv
