#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Engine {

/// A calendar date and time of day as the player's clock shows it (no time zone).
struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    bool operator==(const LocalDateTime&) const = default;

    /// A real date (years 1..9999, leap days included) with a time of day in range.
    bool IsValid() const;
    /// Seconds since 1970-01-01 00:00:00 of the same calendar, ignoring time zones.
    /// Only meaningful for a valid value.
    std::int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(std::int64_t seconds);
    /// "2024-01-01T12:00:00".
    std::string ToIso8601() const;
};

/// The local date and time. In the windowed game (wall clock) it is the system's local
/// time; in stepped-clock runs it is kSteppedStart plus Clock::Now(), so headless runs and
/// tests see the same dates every time. Tests may pin it with SetOverride.
class LocalTime {
public:
    static constexpr LocalDateTime kSteppedStart{2024, 1, 1, 12, 0, 0};

    static LocalDateTime Now();

    /// Now() returns `value` until ClearOverride. Throws std::invalid_argument for an
    /// invalid value.
    static void SetOverride(const LocalDateTime& value);
    static void ClearOverride();
    static std::optional<LocalDateTime> Override();

    /// Minutes from `from` to `to` with the seconds as a fraction; negative when `to` is
    /// earlier. Daylight-saving changes in between are not accounted for.
    static double MinutesBetween(const LocalDateTime& from, const LocalDateTime& to);
};

}  // namespace Torvane::Engine
