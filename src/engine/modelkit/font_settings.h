// The fonts in which a kind of model draws its symbols, as a table of settings keys.
#pragma once

#include <span>
#include <string_view>

#include "engine/diagram/drawing/font.h"

namespace qv {

template <typename Fonts>
struct FontSetting {
    std::string_view key;
    FntFont Fonts::* font;
    FntStyles defaultStyle;  // For a setting that names no style.
};

template <typename Fonts>
Fonts ReadFontSettings(std::span<const FontSetting<Fonts>> settings) {
    Fonts fonts;
    for (const FontSetting<Fonts>& setting : settings) {
        FntSpec spec = FntReadSetting(setting.key);
        if (spec.style.IsEmpty()) spec.style = setting.defaultStyle;
        fonts.*setting.font = FntGetFont(spec);
    }
    return fonts;
}

// Only those that differ from `before`.
template <typename Fonts>
void WriteFontSettings(std::span<const FontSetting<Fonts>> settings, const Fonts& fonts, const Fonts& before) {
    for (const FontSetting<Fonts>& setting : settings) {
        if (fonts.*setting.font != before.*setting.font) FntWriteSetting(setting.key, *(fonts.*setting.font));
    }
}

}  // namespace qv
