/*
 * Generates windows and the application object and imports them into libraries. For a window, a
 * statement built from each table or view goes to the generation server in a temporary file, and
 * the patched file becomes a ViewPanel entry. Then the text variables are set, the template is
 * expanded from them and the window is imported. The context carries what later calls reuse: the
 * server with its connected profile, the template texts once read, and the library paths. Window
 * failures are negative codes to which callers add offsets, so the sum tells the failing step.
 */
#include "engine/appgen/window_generation.h"

#include "engine/appgen/attribute_names.h"
#include "engine/appgen/object_variables.h"
#include "engine/appgen/template_variables.h"
#include "engine/appgen/texts.h"
#include "engine/appgen/viewpanel_patch.h"
#include "engine/appgen/viewpanel_sql.h"
#include "engine/appgen/viewpanel_syntax.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/core/strings.h"
#include "engine/core/variables.h"
#include "engine/devtool/texts.h"
#include "engine/devtool/view_checks.h"

namespace qv {
namespace {

constexpr std::string_view kQuotedMarker = "\"%";
constexpr std::size_t kListLineLength = 200;
constexpr std::size_t kStyleLineLength = 1024;

// Items joined by ",", a line being ended by "&" once an item has made it longer than a line may be.
class ListText {
public:
    void Add(std::string_view item) {
        if (!text_.empty()) text_ += ",";
        text_ += item;
        // The test follows the append, so an item is never split and a line may pass 200
        // characters by the length of its last one. The next item then starts the new line with
        // its comma.
        if (text_.size() - lineStart_ > kListLineLength) {
            text_ += "&\r\n\t";
            lineStart_ = text_.size();
        }
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    std::size_t lineStart_ = 0;
};

// A library found at the entry's own position wins; otherwise the library of the role is used.
const std::string& LibraryPath(const AgnContext& context, std::size_t position, AgnLibraryRole role) {
    const std::string* path = context.libraries.Get(position);
    return path ? *path : context.libraries.Get(role);
}

// The statement the server makes the ViewPanel from; none for a data object that is no table or view.
std::optional<std::string> ViewPanelSource(AgnViewPanelEntry& panel, int32_t& code) {
    const ObjHeader* data = panel.dataObject.Get();
    std::optional<std::string> statement;
    if (const auto* table = ObjCast<PdmTable>(data)) {
        statement = AgnTableSelect(*table);
        panel.entry.comment = table->label;
    } else if (const auto* view = ObjCast<PdmView>(data)) {
        statement = AgnViewSelect(*view);
        panel.entry.comment = view->label;
    } else {
        code = -10;
        return std::nullopt;
    }
    if (!statement || statement->empty()) {
        code = -20;
        return std::nullopt;
    }
    return statement;
}

// Keeps a connection that already uses the wanted profile, so the ViewPanels of one window share
// it; another profile is disconnected first.
bool ConnectProfile(AgnServer& server, std::string_view profile) {
    if (server.HasProfile() && server.ProfileName() == profile) return true;
    if (server.HasProfile()) server.DisconnectProfile();
    return server.ConnectProfile(profile);
}

// The request file: the header line of the ViewPanel's style, then its statement; its path, or none.
std::optional<std::string> WriteRequest(const AgnViewPanelEntry& panel, std::string_view statement) {
    std::optional<std::string> path = FilMakeTempFileName("KF");
    if (!path) return std::nullopt;
    std::string header = AgnReadSetting(panel.style);
    header = header.empty() ? std::string(text::kAgnDefaultRequestHeader.wording) : header.substr(0, kStyleLineLength);
    if (!FilSaveFile(*path, StrCat(header, "\r\n", statement))) {
        // The caller gets no path to delete a partly written file by, so it is removed here. On
        // success the caller owns the file.
        FilDeleteFile(*path);
        return std::nullopt;
    }
    return path;
}

// Codes are -10 or -20 from the source, -30 for the server or the request, the patch's code less
// 40, -50 for a result that cannot be loaded and -60 for the import. The entry text is emptied
// again on every path that filled it.
int32_t GenerateViewPanel(AgnContext& context, AgnViewPanelEntry& panel) {
    int32_t code = 0;
    const std::optional<std::string> statement = ViewPanelSource(panel, code);
    if (!statement) return code;
    panel.entry.text = *statement;
    if (!context.server) context.server = AgnMakeServer();
    std::optional<std::string> path;
    // The order matters: the path is filled only once the server is connected, so a path present
    // in the failure branch means that sending failed and the file still has to be deleted.
    if (!context.server || !ConnectProfile(*context.server, context.application.profileName) ||
        !(path = WriteRequest(panel, *statement)) || !context.server->SendRequest(*path)) {
        if (path) FilDeleteFile(*path);
        panel.entry.text.reset();
        return -30;
    }
    // The file sent as the request is the one patched and then loaded, so it must live until
    // FilLoadFile is done. During the patch the entry text still holds the statement.
    code = AgnPatchViewPanelSyntax(panel, *path);
    if (code == 0) {
        panel.entry.text = FilLoadFile(*path);
        if (!panel.entry.text) code = -50;
    } else {
        code -= 40;
    }
    FilDeleteFile(*path);
    if (code == 0 && !UlkImportEntry(LibraryPath(context, panel.library, AgnLibraryRole::ViewPanel), panel.entry)) {
        code = -60;
    }
    panel.entry.text.reset();
    return code;
}

// A reference's view must show the columns of every join on its side.
bool CheckViewForReference(const AgnObjectEntry& window, const AgnViewPanelEntry& panel) {
    const auto* reference = ObjCast<PdmReference>(window.object.Get());
    const auto* view = ObjCast<PdmView>(panel.dataObject.Get());
    if (!reference || !view) return true;
    const bool master = panel.side == AgnViewPanelSide::Master;
    if (KfViewShowsReferenceKey(*reference, *view, master ? KfReferenceSide::Parent : KfReferenceSide::Child)) {
        return true;
    }
    VarSet(text::kAgnViewCode.wording, view->Code());
    VarSet(text::kAgnReferenceCode.wording, reference->Code());
    MwnAppendStringId(master ? text::kKfViewLacksParentKey : text::kKfViewLacksChildKey);
    return false;
}

// A model needs no ViewPanel, a table or view uses the first, and a reference needs two, master
// first. The offsets keep the codes apart: a failed import gives -260 for a table, -460 for the
// master and -660 for the detail, which AgnGenerateWindow turns into -1660.
int32_t GenerateViewPanels(AgnContext& context, AgnObjectEntry& window) {
    const ObjHeader* object = window.object.Get();
    if (ObjCast<PdmModel>(object)) return 0;
    if (ObjCast<PdmTable>(object) || ObjCast<PdmView>(object)) {
        if (window.viewPanels.empty()) return -200;
        const int32_t code = GenerateViewPanel(context, window.viewPanels[0]);
        return code == 0 ? 0 : code - 200;
    }
    if (!ObjCast<PdmReference>(object)) return -100;
    if (window.viewPanels.size() < 2) return -300;
    // Each tuple holds the index, the code for missing join columns and the offset for generation.
    // The first failure ends the loop, so a master already imported stays when the detail fails.
    for (const auto& [index, check, offset] : {std::tuple{0, -300, -400}, std::tuple{1, -500, -600}}) {
        AgnViewPanelEntry& panel = window.viewPanels[static_cast<std::size_t>(index)];
        if (!CheckViewForReference(window, panel)) return check;
        const int32_t code = GenerateViewPanel(context, panel);
        if (code != 0) return code + offset;
    }
    return 0;
}

// False when a ViewPanel the template names is missing.
bool SetWindowVariables(AgnContext& context, const AgnObjectEntry& window, const AgnTemplate& owner) {
    // These variables must be set before the template is expanded. A window without an object also
    // gives false, while a model passes with no ViewPanel name set.
    AgnSetMarkedNameVariable(owner.name, window.entry.name);
    AgnSetMarkedNameVariable(context.Template(AgnStandardTemplate::SecondMenu).name, context.SecondMenu().entry.name);
    VarSet(text::kAgnWindowTitle.wording, window.title);
    const ObjHeader* object = window.object.Get();
    if (!object) return false;
    if (ObjCast<PdmTable>(object) || ObjCast<PdmView>(object)) {
        if (window.viewPanels.empty()) return false;
        VarSet(text::kAgnViewPanel.wording, window.viewPanels[0].entry.name);
    } else if (ObjCast<PdmReference>(object)) {
        if (window.viewPanels.size() < 2) return false;
        VarSet(text::kAgnMasterViewPanel.wording, window.viewPanels[0].entry.name);
        VarSet(text::kAgnDetailViewPanel.wording, window.viewPanels[1].entry.name);
    }
    AgnSetObjectVariables(*object);
    AgnSetAttributeVariables(owner, *object);
    return true;
}

}  // namespace

std::string AgnGetItemList(const AgnViewPanelEntry& panel) {
    ListText list;
    for (const AgnKeyColumn& key : panel.keyColumns) {
        list.Add(StrCat("vp_master.getitem", AgnTypeName(key.type), "(this.getrow(), \"", key.syntaxName, "\")"));
    }
    return list.Take();
}

std::string AgnQuotedKeyNames(const AgnViewPanelEntry& panel) {
    ListText list;
    for (const AgnKeyColumn& key : panel.keyColumns) list.Add(StrCat("\"", key.syntaxName, "\""));
    return list.Take();
}

// One character per key column, in their order, counted from KfTypeClass::Other: that class gives
// 0 and the next value 1, so one of each yields "01". Without key columns just the two quotes are
// left.
std::string AgnKeyTypeDigits(const AgnViewPanelEntry& panel) {
    std::string digits = "\"";
    for (const AgnKeyColumn& key : panel.keyColumns) {
        digits += static_cast<char>('0' + (static_cast<int32_t>(key.type) - static_cast<int32_t>(KfTypeClass::Other)));
    }
    return digits + "\"";
}

// Returning the name differs from returning none: it puts the bare name in place of the reference.
// That happens for an unknown name, and for the get-item list and detail key names when the window
// is not on a reference.
std::optional<std::string> AgnQuotedPlaceholderValue(const AgnObjectEntry& window, std::string_view name) {
    const ObjHeader* object = window.object.Get();
    if (!object || ObjCast<PdmModel>(object) || window.viewPanels.empty()) return std::nullopt;
    const bool reference = ObjCast<PdmReference>(object) && window.viewPanels.size() >= 2;
    const AgnViewPanelEntry& first = window.viewPanels[0];
    const AgnViewPanelEntry& last = reference ? window.viewPanels[1] : first;
    if (StrEqualNoCase(name, text::kAgnGetItems.wording)) {
        return reference ? AgnGetItemList(first) : std::string(name);
    }
    if (StrEqualNoCase(name, text::kAgnKeyNames.wording)) return AgnQuotedKeyNames(first);
    if (StrEqualNoCase(name, text::kAgnDetailKeyNames.wording)) {
        return reference ? AgnQuotedKeyNames(last) : std::string(name);
    }
    // For a reference the digits describe the detail ViewPanel's keys, so they pair with the
    // detail key names; for a table or view, first and last are the same panel.
    if (StrEqualNoCase(name, text::kAgnKeyTypes.wording)) return AgnKeyTypeDigits(last);
    return std::string(name);
}

int32_t AgnGenerateWindow(AgnContext& context, AgnObjectEntry& window) {
    const int32_t viewPanels = GenerateViewPanels(context, window);
    if (viewPanels != 0) return viewPanels - 1000;
    if (!window.templateIndex || *window.templateIndex >= context.templates.size()) return -2000;
    AgnTemplate& owner = context.templates[*window.templateIndex];
    // The text is read once and kept in the context for later windows on the same template.
    if (owner.text.empty() && !AgnReadTemplateText(context, owner)) return -3000;
    if (!SetWindowVariables(context, window, owner)) return -4000;
    std::optional<std::string> source = AgnExpandTemplate(owner.text, kAgnVariableMarker);
    if (!source) return -5000;
    // This pass works on the output of the first, so quoted references are resolved after the text
    // variables are in place.
    source = AgnExpandTemplate(*source, kQuotedMarker,
                               [&](std::string_view name) { return AgnQuotedPlaceholderValue(window, name); });
    if (!source) return -6000;
    window.entry.text = std::move(*source);
    const bool imported = UlkImportEntry(LibraryPath(context, window.library, AgnLibraryRole::Window), window.entry);
    window.entry.text.reset();
    return imported ? 0 : -7000;
}

int32_t AgnGenerateApplication(AgnContext& context) {
    AgnApplicationRecord& application = context.application;
    if (!application.templateIndex || *application.templateIndex >= context.templates.size()) return -1;
    AgnTemplate& owner = context.templates[*application.templateIndex];
    if (owner.text.empty() && !AgnReadTemplateText(context, owner)) return -1;
    const PdmModel& model = *context.model;
    const std::string profileFile = AgnAttrText(model, text::kAgnAttrProfileFile);
    AgnSetMarkedNameVariable(owner.name, application.entry.name);
    VarSet(text::kAgnApplicationTitle.wording, application.title);
    VarSet(text::kAgnDatabaseProfile.wording, application.profileName);
    VarSet(text::kAgnApplicationName.wording, application.entry.name);
    VarSet(text::kAgnProfileFile.wording, profileFile);
    AgnSetAttributeVariables(owner, model);
    std::optional<std::string> source = AgnExpandTemplate(owner.text, kAgnVariableMarker);
    if (!source) return -1;
    application.entry.text = std::move(*source);
    const std::string& library = LibraryPath(context, application.library, AgnLibraryRole::Application);
    const bool imported = UlkImportEntry(library, application.entry);
    application.entry.text.reset();
    if (!imported) return -1;
    if (!library.empty() && !profileFile.empty()) {
        // For library a.pbl and application app the key is $a.pbl(app), and the value lists the
        // distinct library paths, such as a.pbl;b.pbl.
        const std::string key = StrCat("$", library, "(", application.entry.name, ")");
        std::string value;
        for (const std::string& path : context.libraries.Distinct()) value += StrCat(value.empty() ? "" : ";", path);
        // A failed write does not change the result, since the application is already imported.
        std::ignore = IniWriteString(profileFile, text::kAgnLibraryPathSection.wording, key, value);
    }
    return 0;
}

}  // namespace qv
