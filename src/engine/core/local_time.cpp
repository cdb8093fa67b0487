/*
 * Supplies the local date and time and converts calendar values to and from a plain count of
 * seconds. Now picks from three origins in order: the override, the system clock in wall mode, or
 * a fixed start plus the engine clock. Stepped time and MinutesBetween both do their arithmetic on
 * the seconds count.
 */
#include "engine/core/local_time.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/clock.h"

namespace Torvane::Engine {

namespace {
namespace chrono = std::chrono;

std::optional<LocalDateTime>& OverrideSlot() {
    static std::optional<LocalDateTime> value;
    return value;
}

LocalDateTime SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // When the system cannot convert the time, the fixed start date stands in for it.
    if (!localtime_r(&now, &local)) return LocalTime::kSteppedStart;
    // A leap second reads as the last second of its minute.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}
}  // namespace

bool LocalDateTime::IsValid() const {
    if (year < 1 || year > 9999) return false;
    // These ranges are checked before the casts because chrono's month and day keep only small
    // values; a month of 257 could otherwise wrap to 1.
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    const chrono::year_month_day date{chrono::year{year}, chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    // date.ok() refuses days the month does not have, such as 30 February, or 29 February outside
    // a leap year.
    return date.ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// 1970-01-02 00:01:05 gives 1 * 86400 + 60 + 5 = 86465.
std::int64_t LocalDateTime::ToSeconds() const {
    const chrono::sys_days date{chrono::year{year} / chrono::month{static_cast<unsigned>(month)} /
                                chrono::day{static_cast<unsigned>(day)}};
    const std::int64_t days = date.time_since_epoch().count();
    return days * 86400 + static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 leave a negative remainder. For -1,
    // `rest` becomes 86399 and `days` -1, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const chrono::year_month_day date{chrono::sys_days{chrono::days{days}}};
    return LocalDateTime{static_cast<int>(date.year()),
                         static_cast<int>(static_cast<unsigned>(date.month())),
                         static_cast<int>(static_cast<unsigned>(date.day())),
                         static_cast<int>(rest / 3600),
                         static_cast<int>(rest / 60 % 60),
                         static_cast<int>(rest % 60)};
}

std::string LocalDateTime::ToIso8601() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

LocalDateTime LocalTime::Now() {
    if (OverrideSlot()) return *OverrideSlot();
    if (Clock::mode() == ClockMode::Wall) return SystemNow();
    const double elapsed = Clock::Now();
    // Fractions are dropped and a negative clock counts as 0: 90.7 seconds elapsed reads as
    // 12:01:30 on the start date.
    const auto whole = static_cast<std::int64_t>(std::floor(elapsed > 0.0 ? elapsed : 0.0));
    return LocalDateTime::FromSeconds(kSteppedStart.ToSeconds() + whole);
}

void LocalTime::SetOverride(const LocalDateTime& value) {
    if (!value.IsValid())
        throw std::invalid_argument("LocalTime::SetOverride: not a valid local date and time: " + value.ToIso8601());
    OverrideSlot() = value;
}

void LocalTime::ClearOverride() { OverrideSlot().reset(); }

std::optional<LocalDateTime> LocalTime::Override() { return OverrideSlot(); }

// 12:00:00 to 12:01:30 is 90 seconds, so 1.5.
double LocalTime::MinutesBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return static_cast<double>(to.ToSeconds() - from.ToSeconds()) / 60.0;
}

}  // namespace Torvane::Engine
