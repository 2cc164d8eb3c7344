#include "engine/core/plain_sort_keys.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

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

bool PlainSortKeys::AppendOrderKey(std::string_view text, std::string& keys) {
    if (!learned_) Learn();
    if (endRank_ == 0) return false;
    if (text.empty()) return emptyFirst_;
    const std::size_t start = keys.size();
    keys.resize(start + text.size() + 1);
    char* out = keys.data() + start;
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        const unsigned char rank = code < ranks_.size() ? ranks_[code] : 0;
        if (rank == 0) {
            keys.resize(start);
            return false;
        }
        *out++ = static_cast<char>(rank);
    }
    *out = static_cast<char>(endRank_);
    return true;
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
    emptyFirst_ = systemKey_("").empty();
    if (usable_) RankWeights();
}

// Against a weight, the closing bytes compare by their first bytes, or are less when they begin with it and are no
// longer; else it would take the characters after it, and there are no shorter keys.
void PlainSortKeys::RankWeights() {
    std::vector<std::string> weights;
    for (const std::string& weight : weights_) {
        if (!weight.empty()) weights.push_back(weight);
    }
    if (weights.empty()) return;
    std::ranges::sort(weights);
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    const std::size_t width = weights.front().size();
    std::vector<int> endAgainst;  // For each weight in order: below 0 when the closing bytes sort before it.
    for (const std::string& weight : weights) {
        const int order =
            std::string_view(end_).substr(0, width).compare(std::string_view(weight).substr(0, end_.size()));
        if (order == 0 && end_.size() > width) return;
        endAgainst.push_back(order == 0 ? -1 : order);
    }
    // The closing bytes go before the first weight that they sort before, and after every one before that.
    const auto place = std::ranges::find_if(endAgainst, [](int order) { return order < 0; });
    if (!std::all_of(place, endAgainst.end(), [](int order) { return order < 0; })) return;
    const auto endPlace = static_cast<std::size_t>(place - endAgainst.begin());
    for (std::size_t code = 0; code < weights_.size(); ++code) {
        if (weights_[code].empty()) continue;
        const auto rank = std::ranges::lower_bound(weights, weights_[code]) - weights.begin();
        ranks_[code] = static_cast<unsigned char>(1 + rank + (static_cast<std::size_t>(rank) >= endPlace ? 1 : 0));
    }
    endRank_ = static_cast<unsigned char>(1 + endPlace);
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
