#pragma once

#include <cstdint>
#include <vector>

// The layouts a search has reached: each packed state once, with the slide that reached it first from its
// parent. Nodes are numbered in the order they were added; an open-addressing index finds them by state.
class StateTable {
  public:
    static constexpr uint32_t NONE = UINT32_MAX;

    struct Node {
        uint64_t state;
        uint32_t parent;  // NONE for the root
        uint16_t slides;  // slides from the root along the parent chain
        uint8_t move;     // slot of the moving tile x 4 + direction
        uint8_t mark;     // free for the search (for example: closed)
    };

    StateTable() { Rehash(1u << 12); }

    // The node of `state`, or NONE.
    uint32_t Find(uint64_t state) const {
        for (size_t i = Hash(state) & _indexMask;; i = (i + 1) & _indexMask) {
            const uint32_t node = _index[i];
            if (node == NONE || _nodes[node].state == state) return node;
        }
    }

    // Adds a node for a state that is not in the table yet; returns its number.
    uint32_t Add(const Node& node) {
        if ((_nodes.size() + 1) * 2 > _index.size()) Rehash(_index.size() * 2);
        const uint32_t id = static_cast<uint32_t>(_nodes.size());
        _nodes.push_back(node);
        Place(id);
        return id;
    }

    Node& operator[](uint32_t id) { return _nodes[id]; }
    const Node& operator[](uint32_t id) const { return _nodes[id]; }
    size_t size() const { return _nodes.size(); }

  private:
    static size_t Hash(uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        x *= 0xc4ceb9fe1a85ec53ULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    void Place(uint32_t id) {
        size_t i = Hash(_nodes[id].state) & _indexMask;
        while (_index[i] != NONE)
            i = (i + 1) & _indexMask;
        _index[i] = id;
    }
    void Rehash(size_t capacity) {
        _index.assign(capacity, NONE);
        _indexMask = capacity - 1;
        for (uint32_t id = 0; id < _nodes.size(); ++id)
            Place(id);
    }

    std::vector<Node> _nodes;
    std::vector<uint32_t> _index;
    size_t _indexMask = 0;
};
