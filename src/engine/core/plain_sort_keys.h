// The system's sort keys of plain names, made without asking the system for each. A name of letters, digits, blanks
// and underscores gets, from the system's sort keys, each character's weight in turn and then the same closing bytes,
// so its key is put together from the keys of its characters, which are asked once. Asking takes a microsecond or
// more under Wine, which a list of 100,000 names feels. Before it makes any key itself, it checks on a sample of names
// that it makes exactly the keys that the system gives; where not, every name goes to the system.
//
// Since every character's weight has the same length, two such keys compare as the weights of their first characters
// that differ, or, where one name begins the other, as the closing bytes against the next character's weight. A name
// so also has a shorter key for a sort, a byte for each character, the rank of its weight among the weights, and one
// for the closing bytes, ranked where they fall among the weights.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

class PlainSortKeys {
public:
    using SystemKey = std::function<std::string(std::string_view)>;
    explicit PlainSortKeys(SystemKey systemKey) : systemKey_(std::move(systemKey)) {}

    // The system's key of the text.
    std::string Key(std::string_view text);
    // Appends the shorter key of a plain name, which compares with the others as their keys do; false, leaving
    // `keys` as it was, for another text.
    bool AppendOrderKey(std::string_view text, std::string& keys);

private:
    void Learn();
    bool KeysAsTheSystem();
    void RankWeights();
    // Empty when the text has a character that only the system keys.
    std::string MadeHere(std::string_view text) const;

    SystemKey systemKey_;
    bool learned_ = false;
    bool usable_ = false;
    std::array<std::string, 128> weights_;  // For each character that is keyed here.
    std::string end_;
    std::array<unsigned char, 128> ranks_{};  // 0 for a character that is not keyed here.
    unsigned char endRank_ = 0;               // 0 when the closing bytes fall in no one place among the weights.
    bool emptyFirst_ = false;                 // The empty text's key is empty, so an empty order key will do.
};

}  // namespace qv
