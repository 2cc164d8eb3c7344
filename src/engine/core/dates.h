// Dates and times, written as the user's international settings ask.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/flags.h"

namespace qv {

using DatTime = int64_t;  // Seconds since 1 January 1970.

struct DatLocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

enum class DatPart : uint8_t { Date = 1, Clock = 2, ClockWithSeconds = 4 };

// The settings are read at first use; force reads them again.
void DatLoadIntlSettings(bool force);

DatTime DatNow();

// Empty for a time that the system cannot convert.
std::string DatFormatTime(DatTime time, Flags<DatPart> parts);
std::string DatFormatDateOf(DatTime time);
std::string DatFormatClockOf(DatTime time);
std::string DatFormatToday();
std::string DatFormatNowClock();
std::string DatFormatNowStamp();

std::string DatFormatDate(int day, int month, int year);  // The year in full, as 1995.
std::string DatFormatClock(int hour, int minute, int second, bool withSeconds);

}  // namespace qv
