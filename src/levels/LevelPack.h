#pragma once

#include <string>
#include <vector>

#include "levels/DataLevel.h"

// A copy of a level with new steps, tiles and doors: nothing is shared with `level`.
DataLevel CopyDataLevel(const DataLevel& level);

// Levels read from a level file, played in order like the catalogue. Each request builds a new level, so
// callers own what they receive, as they do with the catalogue's.
class LevelPack {
  public:
    struct Entry {
        DataLevel level;
        int line = 0;            // the line of the level's header in its file
        int requiredColumn = 0;  // the column of its required count there
    };

    LevelPack() = default;
    LevelPack(std::string name, std::vector<Entry> entries)
        : _name(std::move(name)), _entries(std::move(entries)) {}

    // The name the pack was read under (its file's path).
    const std::string& name() const { return _name; }
    int size() const { return static_cast<int>(_entries.size()); }
    bool empty() const { return _entries.empty(); }
    const Entry& entry(int index) const { return _entries[static_cast<size_t>(index)]; }

    // A new level for entry `index` (0 to size − 1).
    DataLevel Build(int index) const { return CopyDataLevel(_entries[static_cast<size_t>(index)].level); }

  private:
    std::string _name;
    std::vector<Entry> _entries;
};
