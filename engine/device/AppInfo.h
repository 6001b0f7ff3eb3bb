#pragma once

#include <string>

namespace rw {

// What the program is called on the device.
struct AppInfo {
    static std::string productName() { return "Rollway"; }
};

}  // namespace rw
