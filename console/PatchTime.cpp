/*
 * Builds the time stamp of a diff header from a file's modification time. PatchTimeOf fetches the
 * time, derives the UTC offset by comparing the local broken-down time with the real seconds, and
 * hands both to FormatPatchTime, which works out the date itself and needs no time zone data.
 */
#include "console/PatchTime.h"

#include "text/FileBytes.h"
#include "text/TextConversion.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace mirvo {
namespace {

// The days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  // Years are counted from March, so that the leap day falls at the end; January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Integer division truncates toward zero, so 399 is taken off a negative year to round down,
  // which keeps yearOfEra within 0 to 399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 era is 4 and dayOfEra is 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The seconds since 1970 that a broken-down time stands for, read as UTC.
long long SecondsOf(const std::tm& time) {
  return DaysFromCivil(time.tm_year + 1900LL, static_cast<unsigned>(time.tm_mon + 1),
                       static_cast<unsigned>(time.tm_mday)) *
             86400 +
         time.tm_hour * 3600LL + time.tm_min * 60LL + time.tm_sec;
}

bool LocalTime(std::time_t seconds, std::tm& local) {
#ifdef _WIN32
  return localtime_s(&local, &seconds) == 0;
#else
  return localtime_r(&seconds, &local) != nullptr;
#endif
}

std::chrono::system_clock::time_point ModificationTime(const std::u16string& path) {
  if (path == StandardInputPath)
    return std::chrono::system_clock::now();
#ifdef _WIN32
  const std::filesystem::path name(path);
#else
  const std::filesystem::path name(NativePathOf(path));
#endif
  std::error_code error;
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(name, error);
  if (error)
    return std::chrono::system_clock::now();
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(modified));
}

} // namespace

std::string FormatPatchTime(std::chrono::system_clock::time_point time,
                            std::chrono::minutes utcOffset) {
  using namespace std::chrono;
  const sys_time<nanoseconds> local = time_point_cast<nanoseconds>(time) + utcOffset;
  // Rounding down holds before 1970 too, so the time of day left for clock is not negative.
  const sys_days day = floor<days>(local);
  const year_month_day date(day);
  const hh_mm_ss<nanoseconds> clock(local - day);
  const long long offset = utcOffset.count();
  // The sign is printed apart from the size, so -90 minutes gives "-0130".
  const long long offsetSize = offset < 0 ? -offset : offset;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%09lld %c%02lld%02lld",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<long long>(clock.hours().count()),
                static_cast<long long>(clock.minutes().count()),
                static_cast<long long>(clock.seconds().count()),
                static_cast<long long>(clock.subseconds().count()), offset < 0 ? '-' : '+',
                offsetSize / 60, offsetSize % 60);
  return text;
}

std::string PatchTimeOf(const std::u16string& path) {
  const std::chrono::system_clock::time_point time = ModificationTime(path);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  std::chrono::minutes offset{0};
  // Local 10:38:16 read as UTC, less the real 09:38:16, leaves 3600 seconds, or 60 minutes. The
  // offset is the one in force at the file's time, not now; if the conversion fails it stays 0 and
  // the time is written in UTC.
  if (LocalTime(seconds, local))
    offset = std::chrono::minutes((SecondsOf(local) - static_cast<long long>(seconds)) / 60);
  return FormatPatchTime(time, offset);
}

} // namespace mirvo
