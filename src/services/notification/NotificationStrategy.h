#pragma once

#include <string>

#include "services/notification/NotificationStrategyTypes.h"

namespace Brenmoor::Notification::Models {

// What a caller asks of the notification service: which schedule, what every notification says, and
// whether what was scheduled before goes first. An empty title or text stands for none.
struct NotificationStrategy {
    NotificationStrategyTypes Type = NotificationStrategyTypes::SHORT;
    bool CancelExisting = true;
    std::string Title;
    std::string Text;
};

}  // namespace Brenmoor::Notification::Models
