/*
 * Plays the user, the log, the settings, the code pages and the clock for the engine. Questions
 * are recorded and take prepared answers in order, and log lines and settings stay in memory for
 * the test to inspect. TestHost ties the parts together: its constructor installs them and resets
 * global engine state, and its destructor puts the former host back.
 */
#include "support/memory_host.h"

#include <chrono>

#include "engine/core/naming.h"

namespace qv {
namespace {

// The upper half of code page 437 in code page 1252; 0 where that has no such character.
constexpr char kOemInAnsi[] =
    "\xC7\xFC\xE9\xE2\xE4\xE0\xE5\xE7\xEA\xEB\xE8\xEF\xEE\xEC\xC4\xC5\xC9\xE6\xC6\xF4\xF6\xF2\xFB\xF9"
    "\xFF\xD6\xDC\xA2\xA3\xA5\x00\x83\xE1\xED\xF3\xFA\xF1\xD1\xAA\xBA\xBF\x00\xAC\xBD\xBC\xA1\xAB\xBB"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\xDF\x00\x00\x00\x00\xB5\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xB1\x00\x00\x00\x00\xF7\x00"
    "\xB0\x00\xB7\x00\x00\xB2\x00\xA0";

// The line feeds keep the parts apart, so that file "a" with section "bc" differs from "ab" with
// "c". With an empty key the result is the prefix that Keys scans for.
std::string SettingKey(std::string_view file, std::string_view section, std::string_view key) {
    return StrToLower(StrCat(file, "\n", section, "\n", key));
}

MsgAnswer Refusal(MsgButtons buttons) {
    if (buttons == MsgButtons::AbortRetryIgnore) return MsgAnswer::Abort;
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}

}  // namespace

MsgAnswer TestMessages::Show(const MsgBox& box) {
    boxes.push_back(box);
    if (box.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) {
        ++unanswered;
        return Refusal(box.buttons);
    }
    const MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool TestLog::Show() {
    open = true;
    return true;
}

bool TestLog::AddLine(std::string_view line) {
    if (open) lines.emplace_back(line);
    return open;
}

// The lines stay, so that a test can read them after the run.
bool TestLog::Close(bool /*keepText*/) {
    return std::exchange(open, false);
}

bool TestLog::Progress(std::size_t /*done*/, std::size_t /*total*/) {
    // With cancelAfter 2 the first two calls give true and the third false; the count then stays
    // below zero, so later calls give false as well.
    return !cancelAfter || (*cancelAfter)-- > 0;
}

std::optional<std::string> TestSettings::Read(std::string_view file, std::string_view section, std::string_view key) {
    const auto found = values_.find(SettingKey(file, section, key));
    if (found == values_.end()) return std::nullopt;
    const std::string_view value = StrTrim(found->second);
    // The size test keeps a lone quote from counting as a pair. Quotes protect outer blanks,
    // because they are removed after the trim and what is inside stays as it is.
    const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return std::string(quoted ? value.substr(1, value.size() - 2) : value);
}

bool TestSettings::Write(std::string_view file, std::string_view section, std::string_view key,
                         std::optional<std::string_view> value) {
    if (value) {
        values_[SettingKey(file, section, key)] = *value;
    } else {
        values_.erase(SettingKey(file, section, key));
    }
    return true;
}

std::vector<std::string> TestSettings::Keys(std::string_view file, std::string_view section) {
    const std::string prefix = SettingKey(file, section, "");
    std::vector<std::string> keys;
    for (auto entry = values_.lower_bound(prefix); entry != values_.end() && entry->first.starts_with(prefix);
         ++entry) {
        keys.push_back(entry->first.substr(prefix.size()));
    }
    return keys;
}

// Like the system, it gives a letter that the other code page lacks as its plain form.
CodePage TestLocale::GetCodePage() {
    constexpr int32_t kWestern = 1252;
    CodePage page{.number = kWestern};
    std::iota(page.upper.begin(), page.upper.end(), uint8_t{0});
    page.toOem = page.toAnsi = page.lower = page.upper;
    // First gives each upper code a fallback; the next loop overwrites those that have an exact
    // counterpart, so the order matters. This loop also reads page.upper as a plain identity
    // table, which is why the capitals are entered last.
    for (std::size_t code = 0x80; code <= 0xFF; ++code) {
        page.toOem[code] = code < 0xC0 ? '_' : StrStripAccents({&page.upper[code], 1}).front();
    }
    for (std::size_t code = 0x80; code <= 0xFF; ++code) {
        const char ansi = kOemInAnsi[code - 0x80];
        page.toAnsi[code] = ansi ? ansi : '_';
        if (ansi) page.toOem[static_cast<uint8_t>(ansi)] = static_cast<char>(code);
    }
    for (std::size_t capital = 'A'; capital <= 0xDE; ++capital) {
        // Capitals and small letters lie 0x20 apart, as 'A' 0x41 and 'a' 0x61 do. 0xD7 is the
        // multiplication sign and 0xF7 the division sign, so they are no such pair.
        if ((capital > 'Z' && capital < 0xC0) || capital == 0xD7) continue;
        page.lower[capital] = static_cast<char>(capital + 0x20);
        page.upper[capital + 0x20] = static_cast<char>(capital);
    }
    return page;
}

// Between texts that differ only in case, small letters come first.
int TestLocale::Collate(std::string_view a, std::string_view b, bool ignoreCase) {
    const int order = SortKey(a).compare(SortKey(b));
    return order != 0 || ignoreCase ? order : b.compare(a);
}

// As on Windows: signs before digits before letters; accents, hyphens and apostrophes only settle ties.
std::string TestLocale::SortKey(std::string_view text) {
    const std::string lower = StrToLower(text);
    std::string key;
    for (const char character : StrStripAccents(lower)) {
        if (character == '-' || character == '\'') continue;
        const bool isSign = !(character >= 'a' && character <= 'z') && !(character >= '0' && character <= '9');
        // The \2 puts a sign below digits and letters, whatever its own code. The \1 after the key
        // is lower still, so "ab" comes before "ab_"; behind it the full text settles ties,
        // "co-op" before "coop".
        if (isSign) key += '\2';
        key += character;
    }
    return StrCat(key, "\1", lower);
}

std::optional<DatLocalTime> TestSystem::ToLocalTime(DatTime time) {
    using namespace std::chrono;
    constexpr DatTime kYear3000 = 32'503'680'000;
    if (time < 0 || time > kYear3000) return std::nullopt;
    const sys_seconds moment{seconds(time)};
    const year_month_day date(floor<days>(moment));
    // The second of the day: 50709 for the time 794585109, which gives 14:05:09. Negative times
    // were refused above, so the remainder is not negative either.
    const int second = static_cast<int>(time % 86400);
    return DatLocalTime{int(date.year()),          int(unsigned(date.month())),
                        int(unsigned(date.day())), second / 3600,
                        second / 60 % 60,          second % 60};
}

// previous_ is declared last, so the other members exist before their addresses are handed over,
// and the body already runs with this host installed.
TestHost::TestHost() : previous_(SysInstallHost({&messages, &log, &settings, &files, &locale, &system})) {
    VarClearAll();
    VarSet("@PROG", "Q-Vantelor Studio");
    MsgEnableBeep();
    NamResetNameRules();
    NamResetCodeRules();
    DatLoadIntlSettings(true);
}

TestHost::~TestHost() {
    // Runs before the members are destroyed, so the engine is not left with pointers to them.
    // Nested hosts must end in reverse order.
    SysInstallHost(previous_);
}

}  // namespace qv
