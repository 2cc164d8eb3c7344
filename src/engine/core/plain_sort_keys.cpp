#include "engine/core/plain_sort_keys.h"

#include <initializer_list>

#include "engine/core/strings.h"

namespace qv {
namespace {

constexpr std::string_view kPlain = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

}  // namespace

std::string PlainSortKeys::Key(std::string_view text) {
    if (!learned_) Learn();
    std::string key = usable_ ? MadeHere(text) : std::string();
    if (key.empty()) return systemKey_(text);
    return key;
}

std::string PlainSortKeys::MadeHere(std::string_view text) const {
    std::string key;
    if (text.empty()) return key;
    key.reserve(text.size() * weights_['a'].size() + end_.size());
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        if (code >= weights_.size() || weights_[code].empty()) return {};
        key += weights_[code];
    }
    return key += end_;
}

void PlainSortKeys::Learn() {
    learned_ = true;
    const std::string one = systemKey_("a");
    const std::string two = systemKey_("aa");
    if (two.size() <= one.size() || two.size() - one.size() >= one.size()) return;
    const std::size_t weight = two.size() - one.size();
    end_ = one.substr(weight);
    for (const char character : kPlain) {
        const std::string key = systemKey_(std::string_view(&character, 1));
        // Another character, such as a hyphen that the system passes over in words, is for the system to key.
        if (key.size() != weight + end_.size() || !key.ends_with(end_)) continue;
        weights_[static_cast<unsigned char>(character)] = key.substr(0, weight);
    }
    usable_ = KeysAsTheSystem();
}

// Each character after, before and between others, and twice.
bool PlainSortKeys::KeysAsTheSystem() {
    for (const char character : kPlain) {
        const std::string each(1, character);
        for (const std::string_view other : {"a", "Z", "0", "_", " ", "ab"}) {
            for (const std::string& sample :
                 {StrCat(each, other), StrCat(other, each), StrCat(other, each, other), StrCat(each, each)}) {
                const std::string key = MadeHere(sample);
                if (!key.empty() && key != systemKey_(sample)) return false;
            }
        }
    }
    return true;
}

}  // namespace qv
