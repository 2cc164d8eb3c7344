#include "engine/core/dates.h"

#include "engine/core/host.h"
#include "engine/core/settings.h"

namespace qv {
namespace {

constexpr DatTime kStartOf1970From1900 = 2'209'075'200;
constexpr DatTime kSecondsInYear = DatTime{366} * 24 * 60 * 60;

struct IntlSettings {
    bool clock24 = false;
    bool leadingZero = false;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string morning;
    std::string afternoon;
    std::string datePicture;
};

IntlSettings ReadIntlSettings() {
    const auto read = [](std::string_view key, std::string_view fallback, std::size_t maxLength) {
        return IniReadString("WIN.INI", "intl", key, fallback).substr(0, maxLength);
    };
    return {.clock24 = StrToInt(read("iTime", "0", 1)) != 0,
            .leadingZero = read("iTLZero", "0", 1) == "1",
            .dateSeparator = read("sDate", "/", 1),
            .timeSeparator = read("sTime", ":", 1),
            .morning = read("s1159", "AM", 3),
            .afternoon = read("s2359", "PM", 3),
            .datePicture = read("sShortDate", "m/d/yy", 13)};
}

IntlSettings& Intl() {
    static IntlSettings settings = ReadIntlSettings();
    return settings;
}

std::string ZeroPadded(int number, std::size_t width) {
    const std::string digits = StrFromLong(number);
    return StrPadWith("", '0', width - std::min(width, digits.size())) + digits;
}

std::string DatePart(std::string_view picture, int day, int month, int year) {
    const std::size_t width = picture.size() > 1 ? 2 : 1;
    if (StrStartsWithNoCase(picture, "d")) return ZeroPadded(day, width);
    if (StrStartsWithNoCase(picture, "m")) return ZeroPadded(month, width);
    if (StrStartsWithNoCase(picture, "y")) return picture.size() > 2 ? ZeroPadded(year, 4) : ZeroPadded(year % 100, 2);
    return {};
}

// Old files count from 1900. Such a value reads as 2040 or later, so it is told from a true one by lying in the future.
DatTime CountedFrom1970(DatTime time) {
    return time > kStartOf1970From1900 && time > DatNow() + kSecondsInYear ? time - kStartOf1970From1900 : time;
}

}  // namespace

void DatLoadIntlSettings(bool force) {
    IntlSettings& settings = Intl();
    if (force) settings = ReadIntlSettings();
}

DatTime DatNow() {
    return SysHost().system->Now();
}

std::string DatFormatTime(DatTime time, Flags<DatPart> parts) {
    const std::optional<DatLocalTime> local = SysHost().system->ToLocalTime(CountedFrom1970(time));
    if (!local) return {};
    std::string text = parts.Has(DatPart::Date) ? DatFormatDate(local->day, local->month, local->year) : "";
    if (parts.HasAny({DatPart::Clock, DatPart::ClockWithSeconds})) {
        if (!text.empty()) text += "  ";
        text += DatFormatClock(local->hour, local->minute, local->second, !parts.Has(DatPart::Clock));
    }
    return text;
}

std::string DatFormatDateOf(DatTime time) {
    return DatFormatTime(time, DatPart::Date);
}

std::string DatFormatClockOf(DatTime time) {
    return DatFormatTime(time, DatPart::Clock);
}

std::string DatFormatToday() {
    return DatFormatDateOf(DatNow());
}

std::string DatFormatNowClock() {
    return DatFormatClockOf(DatNow());
}

std::string DatFormatNowStamp() {
    return DatFormatTime(DatNow(), {DatPart::Date, DatPart::Clock});
}

std::string DatFormatDate(int day, int month, int year) {
    std::string text;
    std::string_view separator;
    for (const std::string_view part : StrSplit(Intl().datePicture, Intl().dateSeparator)) {
        text.append(separator).append(DatePart(part, day, month, year));
        separator = Intl().dateSeparator;
    }
    return text;
}

std::string DatFormatClock(int hour, int minute, int second, bool withSeconds) {
    const IntlSettings& intl = Intl();
    const int shownHour = !intl.clock24 && hour > 12 ? hour - 12 : hour;
    std::string text = ZeroPadded(shownHour, intl.leadingZero ? 2 : 1) + intl.timeSeparator + ZeroPadded(minute, 2);
    if (withSeconds) text += intl.timeSeparator + ZeroPadded(second, 2);
    const std::string& half = hour < 12 ? intl.morning : intl.afternoon;
    if (!intl.clock24 && !half.empty()) text += ' ' + half;
    return text;
}

}  // namespace qv
