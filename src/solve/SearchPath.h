#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "solve/SlideBoard.h"
#include "solve/StateTable.h"

// How the searches store a slide in a node and read the slides back along the parent chain.
inline uint8_t EncodeMove(const SlideBoard& board, const Slide& slide) {
    return static_cast<uint8_t>(board.slotOf(slide.index) * 4 + static_cast<int>(slide.direction));
}

inline std::vector<Slide> SlidesTo(const SlideBoard& board, const StateTable& table, uint32_t node) {
    std::vector<Slide> slides;
    for (uint32_t id = node; table[id].parent != StateTable::NONE; id = table[id].parent) {
        const uint8_t move = table[id].move;
        slides.push_back(Slide{board.slotCell(move / 4), static_cast<DirectionType>(move % 4)});
    }
    std::reverse(slides.begin(), slides.end());
    return slides;
}
