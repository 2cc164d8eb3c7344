// The display options of a kind of model, as a table of settings keys. Every document of a model shows the same
// options, and an option may bring others along.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/core/settings.h"
#include "engine/diagram/document/document.h"

namespace qv {

template <typename Options>
struct DisplaySetting {
    bool Options::* option;
    std::string_view key;
    bool ofLinks = false;  // It changes only the labels of lines, which are refreshed in place of the windows.
};

// When `when` becomes `becomes`, `then` becomes `follows`.
template <typename Options>
struct DisplayConsequence {
    bool Options::* when;
    bool becomes;
    bool Options::* then;
    bool follows;
};

// The way a kind of model keeps its options, and refreshes the labels of its lines.
template <typename Options>
struct DisplaySettings {
    std::string_view showNamesKey;
    std::span<const DisplaySetting<Options>> options;
    std::span<const DisplayConsequence<Options>> consequences;
    void (*refreshLinkLabels)(const MdlModel& model);
};

template <typename Options>
void MdlReadDisplaySettings(const DisplaySettings<Options>& settings, GedDocument& document, Options& options) {
    document.showNames = IniReadAppBool(settings.showNamesKey, document.showNames);
    for (const DisplaySetting<Options>& setting : settings.options) {
        options.*setting.option = IniReadAppBool(setting.key, options.*setting.option);
    }
}

// In the settings and in every document of the model, which are redrawn.
template <typename Document, typename Options>
void MdlSetDisplayOption(const DisplaySettings<Options>& settings, Document& document, bool Options::* option,
                         bool on) {
    if (document.display.*option == on) return;
    const auto store = [&](bool Options::* changed, bool value) {
        for (GedDocument* each : GedDocumentsOf(document.model)) static_cast<Document&>(*each).display.*changed = value;
        for (const DisplaySetting<Options>& setting : settings.options) {
            if (setting.option == changed) IniWriteAppBool(setting.key, value);
        }
    };
    store(option, on);
    for (const auto& [when, becomes, then, follows] : settings.consequences) {
        if (when == option && becomes == on) store(then, follows);
    }
    const auto setting = std::ranges::find(settings.options, option, &DisplaySetting<Options>::option);
    if (setting != settings.options.end() && setting->ofLinks) {
        settings.refreshLinkLabels(document.model);
    } else {
        GedRefreshModelWindows(document, document.options.autoAdjust);
    }
}

template <typename Options>
void MdlSetShowNames(const DisplaySettings<Options>& settings, GedDocument& document, bool on) {
    if (document.showNames == on) return;
    for (GedDocument* each : GedDocumentsOf(document.model)) each->showNames = on;
    IniWriteAppBool(settings.showNamesKey, on);
    GedRefreshModelWindows(document, document.options.autoAdjust);
    settings.refreshLinkLabels(document.model);
}

}  // namespace qv
