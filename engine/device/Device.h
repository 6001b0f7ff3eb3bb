#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rw {

class AnalyticsSink;
class KeyValueStore;
class LocalNotifications;
class Vibrator;

// The device services the game reaches through the engine, one set per engine context. The program installs
// the desktop ones at start; tests install recording ones or a store in a temporary folder.
class Device {
  public:
    static KeyValueStore& Store();
    static void SetStore(std::unique_ptr<KeyValueStore> store);
    // Hands the installed store over (to be wrapped, say); values live in memory until one is installed.
    static std::unique_ptr<KeyValueStore> TakeStore();

    // Until the program installs them, vibration and analytics do nothing and notifications live in memory.
    // Installing nullptr goes back to that.
    static Vibrator& Vibration();
    static void SetVibration(std::unique_ptr<Vibrator> vibrator);
    static LocalNotifications& Notifications();
    static void SetNotifications(std::unique_ptr<LocalNotifications> notifications);
    static AnalyticsSink& Analytics();
    static void SetAnalytics(std::unique_ptr<AnalyticsSink> analytics);

    // Folder of everything the game keeps: the override when given, else $XDG_DATA_HOME/rollway, else
    // ~/.local/share/rollway.
    static std::filesystem::path ResolveDataDirectory(const std::string& overrideDir);
    static const std::filesystem::path& dataDirectory();
    static void SetDataDirectory(std::filesystem::path dir);
};

}  // namespace rw
