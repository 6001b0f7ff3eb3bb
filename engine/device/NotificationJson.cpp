/*
 * Converts channels and scheduled notifications to JSON objects and back. Writers and readers
 * spell out the same keys separately, so a key renamed in one must be renamed in the other.
 * Numbers are read through WholeNumber, which throws rather than narrows, while texts and flags
 * rely on `get` to reject a wrong type. Each reader fills a local struct and returns it at the
 * end, so an exception never hands the caller a half-filled one.
 */
#include "engine/device/NotificationJson.h"

#include <limits>
#include <stdexcept>

#include "engine/device/LocalTime.h"

namespace rw {
namespace {

// A whole number of the range of Int. nlohmann-json would convert a fraction, or a number too wide, with a
// plain cast, which is undefined past the range.
template <class Int>
Int WholeNumber(const nlohmann::json& json, const char* what, Int low = std::numeric_limits<Int>::min(),
                Int high = std::numeric_limits<Int>::max()) {
    // This holds for signed and unsigned integers but not for floating-point values, so 3 passes
    // and 3.0 throws.
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            // Compared as unsigned, because a value above INT64_MAX would not fit the signed type.
            // The sign tests on the bounds come first, since a negative bound cast to uint64_t
            // would become huge. As a 32-bit id, 3000000000 exceeds 2147483647 and throws.
            const uint64_t value = json.get<uint64_t>();
            if (high >= 0 && value <= static_cast<uint64_t>(high) &&
                (low <= 0 || value >= static_cast<uint64_t>(low)))
                return static_cast<Int>(value);
        } else {
            // Parsed negative numbers arrive here, but JSON built in code from a signed int can be
            // positive too, so both bounds are tested.
            const int64_t value = json.get<int64_t>();
            if (value >= low && value <= high) return static_cast<Int>(value);
        }
    }
    throw std::out_of_range(std::string(what) + " is not a whole number in range");
}

// Uses the key as the name in the error message as well.
template <class Int>
Int WholeNumberAt(const nlohmann::json& json, const char* key) {
    return WholeNumber<Int>(json.at(key), key);
}

}  // namespace

nlohmann::json ToJson(const NotificationChannel& channel) {
    return {
        {"id", channel.id},
        {"name", channel.name},
        {"description", channel.description},
        {"importance", channel.importance},
        {"lockScreenVisibility", channel.lockScreenVisibility},
        {"canBypassDnd", channel.canBypassDnd},
        {"canShowBadge", channel.canShowBadge},
        {"enableLights", channel.enableLights},
        {"enableVibration", channel.enableVibration},
        {"vibrationPattern", channel.vibrationPattern},
    };
}

nlohmann::json ToJson(const ScheduledNotification& scheduled) {
    const auto& n = scheduled.notification;
    // The cast drops anything finer than a millisecond, so a time read back can differ from the
    // original by less than one.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(n.fireTime.time_since_epoch());
    return {
        {"id", scheduled.id}, {"channel", scheduled.channelId},          {"title", n.title},
        {"text", n.text},     {"fireTime", FormatLocalTime(n.fireTime)}, {"fireTimeMs", ms.count()},
    };
}

NotificationChannel ChannelFromJson(const nlohmann::json& json) {
    NotificationChannel c;
    c.id = json.at("id").get<std::string>();
    c.name = json.at("name").get<std::string>();
    c.description = json.at("description").get<std::string>();
    c.importance = WholeNumberAt<int>(json, "importance");
    c.lockScreenVisibility = WholeNumberAt<int>(json, "lockScreenVisibility");
    c.canBypassDnd = json.at("canBypassDnd").get<bool>();
    c.canShowBadge = json.at("canShowBadge").get<bool>();
    c.enableLights = json.at("enableLights").get<bool>();
    c.enableVibration = json.at("enableVibration").get<bool>();
    const nlohmann::json& pattern = json.at("vibrationPattern");
    // Iterating a single JSON number yields that number once, so without this test a bare 5 would
    // be read as a one-element pattern.
    if (!pattern.is_array()) throw std::out_of_range("vibrationPattern is not a list");
    for (const nlohmann::json& length : pattern)
        c.vibrationPattern.push_back(WholeNumber<int64_t>(length, "vibrationPattern"));
    return c;
}

ScheduledNotification ScheduledFromJson(const nlohmann::json& json) {
    ScheduledNotification s;
    s.id = IdFromJson(json.at("id"));
    s.channelId = json.at("channel").get<std::string>();
    s.notification.title = json.at("title").get<std::string>();
    s.notification.text = json.at("text").get<std::string>();
    // Only times the clock can hold: its nanoseconds reach about 292 years either side of 1970.
    using Clock = std::chrono::system_clock;
    // With a nanosecond clock this is 9223372036854 ms. The conversion below multiplies by
    // 1000000, and one millisecond more would overflow 64 bits.
    constexpr int64_t limit =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration::max()).count();
    const auto ms =
        std::chrono::milliseconds(WholeNumber<int64_t>(json.at("fireTimeMs"), "fireTimeMs", -limit, limit));
    s.notification.fireTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(ms));
    return s;
}

int32_t IdFromJson(const nlohmann::json& json) {
    return WholeNumber<int32_t>(json, "id");
}

}  // namespace rw
