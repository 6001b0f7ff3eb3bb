#pragma once

namespace Brenmoor::Notification::Models {

// Which days from now a strategy schedules its notifications on.
enum class NotificationStrategyTypes {
    SHORT = 0,  // 1, 3, 7
    LONG = 1,   // 3, 7, 30
    MIXED = 2,  // 1, 3, 7, 14, 30
};

}  // namespace Brenmoor::Notification::Models
