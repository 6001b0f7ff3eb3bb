#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace rw {

// What an engine context holds by path: each kind of resource has its own namespace of paths.
struct ResourceTable {
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::shared_ptr<const void> resource;
        std::function<std::shared_ptr<const void>()> make;
    };
    std::map<Key, Entry> entries;
};

// The current engine context's resources.
ResourceTable& CurrentResources();

// Content by path: prefabs, materials, sprites, clips, scenes' assets, in the current engine context. Each
// kind has its own namespace of paths. A path that was never registered loads as nullptr, never as an
// error.
class Resources {
  public:
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<const T> resource) {
        Entries()[Key{std::type_index(typeid(T)), path}] = Entry{std::move(resource), nullptr};
    }
    // Registers a resource made on its first load (sounds synthesised, fonts opened, ...).
    template <class T>
    static void RegisterLazy(const std::string& path, std::function<std::shared_ptr<const T>()> make) {
        Entries()[Key{std::type_index(typeid(T)), path}] =
            Entry{nullptr, [make = std::move(make)]() -> std::shared_ptr<const void> { return make(); }};
    }

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto& entries = Entries();
        auto it = entries.find(Key{std::type_index(typeid(T)), path});
        if (it == entries.end()) return nullptr;
        Entry& e = it->second;
        if (!e.resource && e.make) e.resource = e.make();
        return std::static_pointer_cast<const T>(e.resource);
    }

    template <class T>
    static bool Exists(const std::string& path) {
        return Entries().count(Key{std::type_index(typeid(T)), path}) != 0;
    }

    // Every registered path of one kind, sorted.
    template <class T>
    static std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const auto& [key, entry] : Entries()) {
            if (key.first == std::type_index(typeid(T))) out.push_back(key.second);
        }
        return out;
    }

    static void Clear() { Entries().clear(); }

  private:
    using Key = ResourceTable::Key;
    using Entry = ResourceTable::Entry;
    static std::map<Key, Entry>& Entries() { return CurrentResources().entries; }
};

}  // namespace rw
