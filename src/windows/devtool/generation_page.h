// What the attribute dialogs of tables, views and references share: fields that edit the object's own generator
// settings, described as tables, and the page that tells how the generator builds the object's window and, for tables
// and views, its ViewPanel.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/text_id.h"
#include "engine/devtool/attributes.h"
#include "engine/exattr/attribute_set.h"
#include "engine/pdm/model.h"
#include "windows/devtool/attribute_fields.h"
#include "windows/shell/dialog.h"

namespace qv {

inline constexpr int32_t kKfWindowEntries = 128;
inline constexpr int32_t kKfViewPanelEntries = 2;
inline constexpr std::size_t kKfEntryNameLength = 40;
inline constexpr std::size_t kKfLibraryPathLength = 120;

enum class KfFieldKind {
    Text,      // An edit, or a combo whose list offers entries of a library.
    Flag,      // A check box; without a value, what the generator would do.
    FlagOn,    // The same, where the generator's default is on.
    Style,     // A presentation style of ViewPanels.
    Template,  // A window template of the model's template library.
};

struct KfField {
    int control;
    Text name;
    KfFieldKind kind = KfFieldKind::Text;
    std::size_t limit = ExaValueText::kCapacity;
};

// A path, its browse button, and the combo that lists the library's entries of the kinds of the mask.
struct KfLibraryField {
    int edit;
    int browse;
    int entries;
    int32_t kindMask;
};

struct KfFieldGroup {
    std::span<const KfField> fields;
    std::span<const KfLibraryField> libraries;
};

// The window part of the page, and its ViewPanel part.
extern const KfFieldGroup kKfWindowFields;
extern const KfFieldGroup kKfViewPanelFields;

class KfAttributeFields {
public:
    KfAttributeFields(Dialog& dialog, ExaAttributeSet& set, PdmModel& model, std::span<const KfFieldGroup> groups);

    // Null shows nothing. The lists of library entries follow the paths.
    void Fill(const ObjHeader* object);
    // Refused at the field of the first path that does not fit.
    [[nodiscard]] bool PathsFit() const;
    void Store(ObjHeader& object);
    // The "..." beside the window template, and Edit Variables, which stores the window part of the page for the
    // object shown and opens the variables of its template.
    void BindTemplateButtons(std::function<ObjHeader*()> current);
    bool Flag(int control) const { return flags_.contains(control) && flags_.at(control); }
    // The control of a path too long, for a dialog that must first show its page.
    std::optional<int> LongPath() const;

private:
    void ListEntries(const KfLibraryField& library);
    void BindTemplateChoice(const KfField& field);
    void StoreGroup(ObjHeader& object, const KfFieldGroup& group);
    void PickTemplate();
    std::string Read(const ObjHeader* object, const KfField& field) const;

    Dialog& dialog_;
    ExaAttributeSet& set_;
    PdmModel& model_;
    std::span<const KfFieldGroup> groups_;
    std::map<int, std::string> texts_;  // By control; the entries never move.
    std::map<int, bool> flags_;
    std::map<int, bool> edited_;  // Paths typed in since they were last listed.
    std::optional<bool> libraryAccess_;
};

// The combo that chooses, by code, the object that a dialog shows; null given: the first. Before another is shown,
// `leave` stores what is shown, or refuses and the combo turns back. In generator mode the object is fixed.
template <typename Object>
class KfObjectChoice {
public:
    KfObjectChoice(Dialog& dialog, int id, PdmModel& model, Object* given, std::function<bool()> leave,
                   std::function<void()> show)
        : leave_(std::move(leave)), show_(std::move(show)) {
        const ObjList<Object> objects = MdlListObjectsOfClass<Object>(model);
        current_ = chosen_ = given ? given : (objects.empty() ? nullptr : &*objects.begin());
        std::vector<std::pair<std::string, Object*>> choices;
        for (Object& each : objects) choices.emplace_back(each.Code().view(), &each);
        dialog.BindChoice(id, chosen_, std::move(choices));
        dialog.EnableWhen({id}, [] { return !KfIsGeneratorMode(); });
        dialog.OnChange(id, [this] {
            if (!leave_()) {
                chosen_ = current_;
                return;
            }
            current_ = chosen_;
            show_();
        });
    }

    Object* Current() const { return current_; }

private:
    std::function<bool()> leave_;
    std::function<void()> show_;
    Object* current_ = nullptr;  // Whose values are shown.
    Object* chosen_ = nullptr;
};

// Runs the dialog on the root of the model, when it has an attribute set. True after OK.
template <typename AttrDialog, typename Object>
bool KfRunAttrDialog(HWND owner, PdmModel& model, Object* object) {
    PdmModel& root = PdmRoot(model);
    ExaAttributeSet* set = root.attributes.get();
    return set && AttrDialog(*set, root, object).Run(owner);
}

}  // namespace qv
