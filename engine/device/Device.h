#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rw {

class KeyValueStore;

// The device services the game reaches through the engine. The program installs the desktop ones at start;
// tests install recording ones or a store in a temporary folder.
class Device {
  public:
    static KeyValueStore& Store();
    static void SetStore(std::unique_ptr<KeyValueStore> store);

    // Folder of everything the game keeps: the override when given, else $XDG_DATA_HOME/rollway, else
    // ~/.local/share/rollway.
    static std::filesystem::path ResolveDataDirectory(const std::string& overrideDir);
    static const std::filesystem::path& dataDirectory();
    static void SetDataDirectory(std::filesystem::path dir);
};

}  // namespace rw
