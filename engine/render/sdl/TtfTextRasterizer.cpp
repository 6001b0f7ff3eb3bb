// Text through SDL_ttf with DejaVu Sans Bold, found at run time in the usual font folders.
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/ReadyTextures.h"
#include "engine/render/TextRasterizer.h"

namespace rw {

namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr long kFramesKept = 90;  // a line not drawn for this many frames is forgotten
constexpr long kSweepFrames = 16;
// A font size in use for this many frames is one a text rests at (a counter, a label), not one an animation
// passes through: it stays open, so that the text showing again later costs no font work.
constexpr long kRestingFrames = 30;

std::string FindFont() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* explicitPath = std::getenv("ROLLWAY_FONT");
        explicitPath && fs::is_regular_file(explicitPath, ec)) {
        return explicitPath;
    }
    std::vector<fs::path> folders;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        folders.emplace_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(fs::path(home) / ".local/share/fonts");
        folders.emplace_back(fs::path(home) / ".fonts");
    }
    for (const char* f :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
          "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts"}) {
        folders.emplace_back(f);
    }
    for (const fs::path& folder : folders) {
        if (fs::is_regular_file(folder / kFontFile, ec)) return (folder / kFontFile).string();
    }
    // Distributions differ in their layout: search the system font trees as a last resort.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            if (it->path().filename() == kFontFile) return it->path().string();
        }
    }
    return {};
}

// The code points of UTF-8 text, each with the length in bytes of the text up to its end; empty when the
// text is not well-formed.
std::vector<std::pair<uint32_t, size_t>> CodePoints(const std::string& text) {
    std::vector<std::pair<uint32_t, size_t>> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return {};
        uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) return {};
            cp = (cp << 6) | (next & 0x3Fu);
        }
        i += length;
        out.emplace_back(cp, i);
    }
    return out;
}

class TtfTextRasterizer final : public TextRasterizer {
  public:
    explicit TtfTextRasterizer(bool fromGlyphs) : _fromGlyphs(fromGlyphs) {}
    ~TtfTextRasterizer() override {
        _lines.clear();
        for (auto& [key, open] : _fonts)
            TTF_CloseFont(open.font);
        if (_initialised) TTF_Quit();
    }

    bool available() override {
        Open();
        return _usable;
    }

    int MeasureWidth(const std::string& text, int pixelSize) override {
        if (text.empty() || !available()) return 0;
        auto [it, fresh] = _widths.try_emplace(Key{text, pixelSize, 0});
        it->second.lastUsed = _frame;
        if (fresh) {
            int w = 0, h = 0;
            if (TTF_Font* font = Font(pixelSize, 0); font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0)
                it->second.value = w;
        }
        return it->second.value;
    }

    int LineHeight(int pixelSize) override {
        if (!available()) return 0;
        auto [it, fresh] = _lineHeights.try_emplace(pixelSize, 0);
        if (TTF_Font* font = fresh ? Font(pixelSize, 0) : nullptr) it->second = TTF_FontLineSkip(font);
        return it->second;
    }

    const TextLine* RenderLine(const std::string& text, int pixelSize, int outlinePixels) override {
        return Line(text, pixelSize, outlinePixels, true);
    }

    const TextLine* RenderWholeLine(const std::string& text, int pixelSize, int outlinePixels) override {
        if (auto it = _lines.find(Key{text, pixelSize, outlinePixels});
            it != _lines.end() && it->second.line.pieces.empty())
            return Line(text, pixelSize, outlinePixels, false);
        const CachedLine* entry = EntryIn(_wholeLines, text, pixelSize, outlinePixels, false);
        return entry && entry->line.fill ? &entry->line : nullptr;
    }

    void Prepare(const std::string& text, int pixelSize, int outlinePixels) override {
        if (text.empty() || !available()) return;
        const auto points = CodePoints(text);
        for (const int rim : {0, outlinePixels}) {
            OpenFont* open = Opened(pixelSize, rim);
            if (!open) return;
            open->kept = true;
            for (const auto& [cp, end] : points)
                GlyphOf(*open, rim, cp);
            if (outlinePixels <= 0) break;
        }
    }

    void PrepareLine(const std::string& line, int pixelSize, int outlinePixels) override {
        // A line drawn before in pieces is set again whole.
        if (auto it = _lines.find(Key{line, pixelSize, outlinePixels});
            it != _lines.end() && !it->second.line.pieces.empty())
            _lines.erase(it);
        const TextLine* set = Line(line, pixelSize, outlinePixels, false);
        if (!set || !set->fill) return;
        CachedLine& entry = _lines[Key{line, pixelSize, outlinePixels}];
        if (!entry.kept) {
            // A backend with copies of its own (a GPU) makes them ahead too, once.
            entry.kept = true;
            set->fill->levels();
            KeepReady(set->fill);
            if (set->outline) {
                set->outline->levels();
                KeepReady(set->outline);
            }
        }
        // Drawing it in a box measures it, and looks for its fonts: both are kept as well.
        MeasureWidth(line, pixelSize);
        _widths[Key{line, pixelSize, 0}].kept = true;
        for (const int rim : {0, outlinePixels}) {
            if (OpenFont* open = Opened(pixelSize, rim)) open->kept = true;
            if (outlinePixels <= 0) break;
        }
    }

    TextStats stats() const override { return _stats; }

    void EndFrame() override {
        // The sweep looks at every line, so it runs every few frames only.
        if (++_frame % kSweepFrames != 0) return;
        auto old = [this](long lastUsed) { return lastUsed + kFramesKept < _frame; };
        std::erase_if(_lines, [&](const auto& e) { return !e.second.kept && old(e.second.lastUsed); });
        std::erase_if(_wholeLines, [&](const auto& e) { return old(e.second.lastUsed); });
        std::erase_if(_widths, [&](const auto& e) { return !e.second.kept && old(e.second.lastUsed); });
        // Each open font holds its own glyphs and shaping tables; sizes that passed in an animation go.
        std::erase_if(_fonts, [&](const auto& e) {
            const OpenFont& f = e.second;
            if (f.kept || f.lastUsed - f.firstUsed >= kRestingFrames || !old(f.lastUsed)) return false;
            TTF_CloseFont(e.second.font);
            return true;
        });
    }

  private:
    using Key = std::tuple<std::string, int, int>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>{}(std::get<0>(k)) ^ (static_cast<size_t>(std::get<1>(k)) << 1) ^
                   (static_cast<size_t>(std::get<2>(k)) << 17);
        }
    };
    // Where a word's glyphs lie in its pictures, worked out once when the word is first a piece of a line:
    // its pens, and where its first pen and its top lie in its fill and rim pictures and their sizes.
    struct Placing {
        bool ok = false;  // false: the word's pictures are not made from its glyphs
        std::vector<int> pens;
        int fillX = 0, fillY = 0, fillWidth = 0, fillHeight = 0;
        int rimX = 0, rimY = 0, rimWidth = 0, rimHeight = 0;
    };
    struct CachedLine {
        TextLine line;
        long lastUsed = 0;
        bool kept = false;  // prepared ahead: never forgotten for want of use
        std::optional<Placing> placing;
    };
    // One glyph as SDL_ttf sets it alone: its coverage, and where its pen starts (x) and the line's top
    // lies (y) in that picture.
    struct Glyph {
        std::vector<uint8_t> coverage;
        int width = 0, height = 0;
        int penX = 0, topY = 0;
        int advance = 0;
        int left = 0, right = 0;  // its ink's extent from the pen
        int top = 0;              // its ink's top above the baseline
        bool ok = false;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        long firstUsed = 0;
        long lastUsed = 0;
        int ascent = 0;                              // of the letters, without the rim
        bool kept = false;                           // prepared ahead: never closed for want of use
        std::unordered_map<uint32_t, Glyph> glyphs;  // by code point
    };
    struct CachedWidth {
        int value = 0;
        long lastUsed = 0;
        bool kept = false;  // of a line prepared ahead
    };

    void Open() {
        if (_tried) return;
        _tried = true;
        _path = FindFont();
        if (_path.empty()) return;
        // Read once: every size opens from these bytes, and the glyphs are read from memory, not through
        // the file system's calls (which in a web page go through the page's script).
        std::ifstream file(_path, std::ios::binary);
        _fontBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (_fontBytes.empty()) return;
        // SDL_ttf counts its users: each rasterizer holds it open until it goes.
        if (TTF_Init() != 0) return;
        _initialised = true;
        _usable = Font(16, 0) != nullptr;
    }

    // One open font for each size and outline: changing either on an open font throws away the glyphs it
    // has rasterized, and counters change their text every few frames at several sizes.
    TTF_Font* Font(int pixelSize, int outline) {
        OpenFont* open = Opened(pixelSize, outline);
        return open ? open->font : nullptr;
    }

    OpenFont* Opened(int pixelSize, int outline) {
        if (_fontBytes.empty()) return nullptr;
        const auto key = std::make_pair(pixelSize, outline);
        if (auto it = _fonts.find(key); it != _fonts.end()) {
            it->second.lastUsed = _frame;
            return &it->second;
        }
        SDL_RWops* bytes = SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
        TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
        if (!font) return nullptr;
        ++_stats.fonts;
        if (outline > 0) TTF_SetFontOutline(font, outline);
        OpenFont& open = _fonts[key];
        open.font = font;
        open.firstUsed = open.lastUsed = _frame;
        open.ascent = TTF_FontAscent(font) - 2 * outline;
        return &open;
    }

    // The glyph as SDL_ttf sets it alone, made on first use.
    const Glyph* GlyphOf(OpenFont& open, int outline, uint32_t cp) {
        auto [it, fresh] = open.glyphs.try_emplace(cp);
        Glyph& g = it->second;
        if (!fresh) return g.ok ? &g : nullptr;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(open.font, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) return nullptr;
        SDL_Surface* s = TTF_RenderGlyph32_Blended(open.font, cp, SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        g.advance = advance;
        g.left = minX;
        g.right = maxX - 2 * outline;
        g.top = maxY - 2 * outline;
        // Kept to the box of its ink, so that setting a line touches no clear pixels.
        int x0 = s->w, x1 = 0, y0 = s->h, y1 = 0;
        SDL_LockSurface(s);
        auto alpha = [&](int x, int y) {
            return static_cast<uint8_t>(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] >>
                24);
        };
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                if (alpha(x, y) == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
        }
        if (x0 < x1) {
            g.width = x1 - x0;
            g.height = y1 - y0;
            g.coverage.resize(static_cast<size_t>(g.width) * g.height);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    g.coverage[static_cast<size_t>(y) * g.width + x] = alpha(x0 + x, y0 + y);
        } else {
            x0 = y0 = 0;
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        g.penX = std::max(0, -minX) + outline - x0;
        g.topY = std::max(0, g.top - open.ascent) + outline - y0;
        g.ok = true;
        ++_stats.glyphs;
        return &g;
    }

    // The line, from the cache or set now: in pieces, one per word, where `inPieces` allows it.
    const TextLine* Line(const std::string& text, int pixelSize, int outlinePixels, bool inPieces) {
        const CachedLine* entry = Entry(text, pixelSize, outlinePixels, inPieces);
        if (!entry) return nullptr;
        return entry->line.fill || !entry->line.pieces.empty() ? &entry->line : nullptr;
    }

    // The cache's entry for the line, set now if it has none.
    CachedLine* Entry(const std::string& text, int pixelSize, int outlinePixels, bool inPieces) {
        return EntryIn(_lines, text, pixelSize, outlinePixels, inPieces);
    }

    CachedLine* EntryIn(std::unordered_map<Key, CachedLine, KeyHash>& cache, const std::string& text,
                        int pixelSize, int outlinePixels, bool inPieces) {
        if (text.empty() || !available()) return nullptr;
        auto [it, fresh] = cache.try_emplace(Key{text, pixelSize, outlinePixels});
        // Setting it in pieces adds the words' entries: only the reference stays valid.
        CachedLine& entry = it->second;
        entry.lastUsed = _frame;
        if (!fresh) {
            // A line drawn from the cache still uses its fonts' size.
            for (const int rim : {0, outlinePixels}) {
                if (auto font = _fonts.find(std::make_pair(pixelSize, rim)); font != _fonts.end())
                    font->second.lastUsed = _frame;
            }
            return &entry;
        }
        TextLine& line = entry.line;
        ++_stats.lines;
        if (_fromGlyphs && ((inPieces && ComposePieces(text, pixelSize, outlinePixels, line)) ||
                            Compose(text, pixelSize, outlinePixels, line))) {
            ++_stats.linesFromGlyphs;
        } else {
            line = TextLine{};
            line.fill = Render(text, pixelSize, 0, &line.width, &line.height);
            if (outlinePixels > 0) {
                line.outline = Render(text, pixelSize, outlinePixels, nullptr, nullptr);
                line.outlinePixels = outlinePixels;
            }
        }
        return &entry;
    }

    // Where SDL_ttf puts each glyph's pen along the line: from the width of the text up to it, so that
    // kerning and shaping are SDL_ttf's own. False when a glyph is missing or would stick out on the left.
    bool PensOf(const std::string& text, const std::vector<std::pair<uint32_t, size_t>>& points,
                int pixelSize, OpenFont& fill, std::vector<int>& pens) {
        pens.assign(points.size(), 0);
        int minX = 0;
        for (size_t k = 0; k < points.size(); ++k) {
            const Glyph* g = GlyphOf(fill, 0, points[k].first);
            if (!g) return false;
            if (k > 0) {
                const int upTo = MeasureWidth(text.substr(0, points[k].second), pixelSize);
                pens[k] = upTo + minX - std::max(g->advance, g->right);
                if (pens[k] + g->left < minX) return false;
            }
            minX = std::min(minX, pens[k] + g->left);
        }
        return true;
    }

    // A line's picture in one font (the letters, or their rim) as SDL_ttf sets it: its size, where the
    // first pen and the top lie in it, and the glyphs.
    struct Layout {
        std::vector<const Glyph*> glyphs;
        int width = 0, height = 0;
        int startX = 0, startY = 0;
    };

    // False when the glyphs at these pens would not make exactly SDL_ttf's picture of the line.
    bool LayOut(OpenFont& open, int rim, const std::string& text,
                const std::vector<std::pair<uint32_t, size_t>>& points, const std::vector<int>& pens,
                Layout& out) {
        if (TTF_SizeUTF8(open.font, text.c_str(), &out.width, &out.height) != 0 || out.width <= 0 ||
            out.height <= 0)
            return false;
        out.glyphs.clear();
        int lineMinX = 0, maxX = 0, top = INT_MIN;
        for (size_t k = 0; k < points.size(); ++k) {
            const Glyph* g = GlyphOf(open, rim, points[k].first);
            if (!g) return false;
            out.glyphs.push_back(g);
            lineMinX = std::min(lineMinX, pens[k] + g->left);
            maxX = std::max(maxX, pens[k] + g->right);
            top = std::max(top, g->top);
        }
        maxX = std::max(maxX, pens.back() + out.glyphs.back()->advance);
        if (maxX - lineMinX + 2 * rim != out.width) return false;
        out.startX = std::max(0, -lineMinX) + rim;
        out.startY = std::max(0, top - open.ascent) + rim;
        for (size_t k = 0; k < out.glyphs.size(); ++k) {
            const Glyph& g = *out.glyphs[k];
            const int x0 = out.startX + pens[k] - g.penX, y0 = out.startY - g.topY;
            if (g.width > 0 && (x0 < 0 || y0 < 0 || x0 + g.width > out.width || y0 + g.height > out.height))
                return false;
        }
        return true;
    }

    static std::shared_ptr<const Texture> Paint(const Layout& layout, const std::vector<int>& pens) {
        Bitmap coverage(layout.width, layout.height);
        for (size_t k = 0; k < layout.glyphs.size(); ++k) {
            const Glyph& g = *layout.glyphs[k];
            if (g.width == 0) continue;
            const int x0 = layout.startX + pens[k] - g.penX, y0 = layout.startY - g.topY;
            // Overlapping glyphs join as SDL_ttf joins them: their coverages or'ed.
            for (int y = 0; y < g.height; ++y) {
                const uint8_t* from = &g.coverage[static_cast<size_t>(y) * g.width];
                uint32_t* to = &coverage.pixels[static_cast<size_t>(y0 + y) * layout.width + x0];
                for (int x = 0; x < g.width; ++x)
                    to[x] |= from[x] * 0x01010101u;
            }
        }
        return Texture::FromPremultiplied(std::move(coverage));
    }

    // Sets the line from glyphs set once each, placed where SDL_ttf places them: a new counter value costs
    // no new glyphs. False when the result would not be exactly SDL_ttf's line (the caller then sets it
    // whole).
    bool Compose(const std::string& text, int pixelSize, int outline, TextLine& line) {
        const auto points = CodePoints(text);
        OpenFont* fill = Opened(pixelSize, 0);
        std::vector<int> pens;
        if (points.empty() || !fill || !PensOf(text, points, pixelSize, *fill, pens)) return false;
        TextLine made;
        Layout layout;
        if (!LayOut(*fill, 0, text, points, pens, layout)) return false;
        made.fill = Paint(layout, pens);
        made.width = layout.width;
        made.height = layout.height;
        if (outline > 0) {
            OpenFont* rim = Opened(pixelSize, outline);
            if (!rim || !LayOut(*rim, outline, text, points, pens, layout)) return false;
            made.outline = Paint(layout, pens);
            made.outlinePixels = outline;
        }
        line = std::move(made);
        return true;
    }

    Placing PlacingOf(const std::string& word, int pixelSize, OpenFont& fill, OpenFont* rim, int outline) {
        Placing p;
        const auto points = CodePoints(word);
        Layout layout;
        if (points.empty() || !PensOf(word, points, pixelSize, fill, p.pens) ||
            !LayOut(fill, 0, word, points, p.pens, layout))
            return p;
        p.fillX = layout.startX, p.fillY = layout.startY;
        p.fillWidth = layout.width, p.fillHeight = layout.height;
        if (rim) {
            if (!LayOut(*rim, outline, word, points, p.pens, layout)) return p;
            p.rimX = layout.startX, p.rimY = layout.startY;
            p.rimWidth = layout.width, p.rimHeight = layout.height;
        }
        p.ok = true;
        return p;
    }

    // Sets a line as one picture per word, and per digit of a number, each set, or found, as a line of
    // its own and placed where its letters lie in the whole line: a counter's next value then sets no
    // picture at all. False when that would not be exactly the whole line: a piece's letters would not
    // keep their places, or it would not be made of glyphs (the caller then sets the line in one piece).
    bool ComposePieces(const std::string& text, int pixelSize, int outline, TextLine& line) {
        const auto points = CodePoints(text);
        // The pieces, as ranges of code points: words, a digit alone.
        auto isDigit = [](uint32_t cp) { return cp >= '0' && cp <= '9'; };
        std::vector<std::pair<size_t, size_t>> words;
        for (size_t k = 0; k < points.size(); ++k) {
            if (points[k].first == ' ') continue;
            if (words.empty() || words.back().second != k || isDigit(points[k].first) ||
                isDigit(points[k - 1].first)) {
                words.emplace_back(k, k + 1);
            } else {
                words.back().second = k + 1;
            }
        }
        OpenFont* fill = Opened(pixelSize, 0);
        OpenFont* rim = outline > 0 ? Opened(pixelSize, outline) : nullptr;
        std::vector<int> pens;
        if (words.size() < 2 || !fill || (outline > 0 && !rim) ||
            !PensOf(text, points, pixelSize, *fill, pens))
            return false;
        Layout lineFill, lineRim;
        if (!LayOut(*fill, 0, text, points, pens, lineFill)) return false;
        if (rim && !LayOut(*rim, outline, text, points, pens, lineRim)) return false;

        TextLine made;
        made.width = lineFill.width;
        made.height = lineFill.height;
        made.outlinePixels = rim ? outline : 0;
        int reached = INT_MIN;  // the right edge of the pictures placed so far, in the line's fill picture
        for (const auto& [first, last] : words) {
            const size_t begin = first == 0 ? 0 : points[first - 1].second;
            const std::string word = text.substr(begin, points[last - 1].second - begin);
            CachedLine* entry = Entry(word, pixelSize, outline, false);
            if (!entry) return false;
            if (!entry->placing) entry->placing = PlacingOf(word, pixelSize, *fill, rim, outline);
            const Placing& w = *entry->placing;
            const TextLine& set = entry->line;
            if (!w.ok || w.pens.size() != last - first || !set.fill || set.width != w.fillWidth ||
                (rim && !set.outline))
                return false;
            for (size_t j = 0; j < w.pens.size(); ++j) {
                if (w.pens[j] != pens[first + j] - pens[first]) return false;
            }
            const int x = lineFill.startX + pens[first] - w.fillX;
            const int y = lineFill.startY - w.fillY;
            if (x < 0 || y < 0 || x + w.fillWidth > lineFill.width || y + w.fillHeight > lineFill.height)
                return false;
            int left = x, right = x + w.fillWidth;
            if (rim) {
                // The rim picture must lie where the line's would put it around the same letters.
                if (lineRim.startX + pens[first] - w.rimX != x || lineRim.startY - w.rimY != y) return false;
                left = x - outline;
                right = left + w.rimWidth;
                if (right > lineRim.width - outline || y - outline + w.rimHeight > lineRim.height - outline)
                    return false;
            }
            if (left < reached) made.piecesOverlap = true;
            reached = std::max(reached, right);
            made.pieces.push_back({set.fill, set.outline, x, y});
        }
        line = std::move(made);
        return true;
    }

    std::shared_ptr<const Texture> Render(const std::string& text, int pixelSize, int outline, int* width,
                                          int* height) {
        TTF_Font* font = Font(pixelSize, outline);
        if (!font) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Surface* argb = s;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!argb) return nullptr;
        }
        // The coverage as premultiplied white, straight into the picture.
        Bitmap coverage(argb->w, argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            uint32_t* out = &coverage.pixels[static_cast<size_t>(y) * argb->w];
            for (int x = 0; x < argb->w; ++x)
                out[x] = (row[x] >> 24) * 0x01010101u;
        }
        SDL_UnlockSurface(argb);
        if (width) *width = argb->w;
        if (height) *height = argb->h;
        SDL_FreeSurface(argb);
        return Texture::FromPremultiplied(std::move(coverage));
    }

    const bool _fromGlyphs;
    TextStats _stats;
    bool _tried = false;
    bool _initialised = false;
    bool _usable = false;  // the font was found and opens
    std::string _path;
    std::vector<char> _fontBytes;                    // the font file, which every open font reads
    std::map<std::pair<int, int>, OpenFont> _fonts;  // by pixel size and outline
    long _frame = 0;
    std::unordered_map<Key, CachedLine, KeyHash> _lines;
    // Lines set in overlapping pieces, asked for whole as well (drawn translucent).
    std::unordered_map<Key, CachedLine, KeyHash> _wholeLines;
    std::unordered_map<Key, CachedWidth, KeyHash> _widths;
    std::map<int, int> _lineHeights;
};

}  // namespace

TextRasterizer& DefaultTextRasterizer() {
    static TtfTextRasterizer rasterizer(true);
    return rasterizer;
}

std::unique_ptr<TextRasterizer> MakeTextRasterizer(bool fromGlyphs) {
    return std::make_unique<TtfTextRasterizer>(fromGlyphs);
}

}  // namespace rw
