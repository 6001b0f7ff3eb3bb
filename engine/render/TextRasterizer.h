#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace rw {

// A word of a line set as a picture of its own: its fill's top-left corner lies at (x, y) of the line's
// fill picture, its outline picture outlinePixels further up and left, as for a whole line.
struct TextPiece {
    std::shared_ptr<const Texture> fill;
    std::shared_ptr<const Texture> outline;
    int x = 0;
    int y = 0;
};

// One line of text as coverage masks (white, alpha = coverage). `fill` is width x height pixels;
// `outline`, present when asked for, is the same line thickened by outlinePixels and larger by that much
// on every side, so the fill sits at (outlinePixels, outlinePixels) inside it.
// A line may come as `pieces` instead, one per word and one per digit of a number, with fill and outline
// empty: drawn in place, every outline first, they are the line's pixels. A counter's next value
// ("12 / 175") then sets and uploads no picture: its digits' pictures are the ones already drawn.
// Neighbouring digits' rims overlap (`piecesOverlap`); or'ed, as SDL_ttf joins glyphs, they are exactly the
// line's rim, and drawn opaque one over the other they differ from it only in a few soft edge pixels.
struct TextLine {
    std::shared_ptr<const Texture> fill;
    std::shared_ptr<const Texture> outline;
    std::vector<TextPiece> pieces;
    bool piecesOverlap = false;
    int width = 0;
    int height = 0;
    int outlinePixels = 0;
};

// What a rasterizer has set since it was made: lines, how many of them from glyphs it already had, and
// glyphs; and how many times it opened the font at a size and rim.
struct TextStats {
    long lines = 0;
    long linesFromGlyphs = 0;
    long glyphs = 0;
    long fonts = 0;
};

// Sets text in the game's font. Sizes are in pixels (the em size).
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;

    // Whether a font was found; without one nothing is measured or drawn.
    virtual bool available() = 0;
    // Width of `text` on one line, in pixels; 0 without a font.
    virtual int MeasureWidth(const std::string& text, int pixelSize) = 0;
    // Distance from one line to the next, in pixels; 0 without a font.
    virtual int LineHeight(int pixelSize) = 0;
    // The line's masks, or nullptr (no font, empty text). Cached: valid at least until EndFrame.
    virtual const TextLine* RenderLine(const std::string& text, int pixelSize, int outlinePixels) = 0;
    // The same line in one picture, never in pieces: for drawing it translucent, where overlapping pieces
    // would show darker where they overlap.
    virtual const TextLine* RenderWholeLine(const std::string& text, int pixelSize, int outlinePixels) {
        return RenderLine(text, pixelSize, outlinePixels);
    }
    // Sets the glyphs of `text` at this size and rim ahead and keeps them as long as the rasterizer lives,
    // so that a line of them first drawn later (a word popping up mid-play) costs no font work.
    virtual void Prepare(const std::string& /*text*/, int /*pixelSize*/, int /*outlinePixels*/) {}
    // Sets `line` whole (never as pieces) ahead, with the smaller copies it is drawn from while it scales,
    // and keeps it as long as the rasterizer lives: a word that pops up from nothing then costs no work when
    // it shows.
    virtual void PrepareLine(const std::string& /*line*/, int /*pixelSize*/, int /*outlinePixels*/) {}
    // Once a frame, after drawing: forgets lines that have not been drawn for a while.
    virtual void EndFrame() {}
    // What it has set so far, to measure and to test by.
    virtual TextStats stats() const { return {}; }
};

// The process's rasterizer: DejaVu Sans Bold, looked for in the usual font folders and opened on first
// use. Never fails: without the font it reports itself unavailable and draws nothing.
TextRasterizer& DefaultTextRasterizer();

// A rasterizer of its own with the same font. The process's one sets a line from glyphs it has set
// before (a counter's new value costs no new glyphs); with fromGlyphs false every line is set whole, which
// is slower and gives the same pixels.
std::unique_ptr<TextRasterizer> MakeTextRasterizer(bool fromGlyphs);

}  // namespace rw
