// Text through SDL_ttf with DejaVu Sans Bold, found at run time in the usual font folders.
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace rw {

namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr long kFramesKept = 90;  // a line not drawn for this many frames is forgotten
constexpr long kSweepFrames = 16;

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

class TtfTextRasterizer final : public TextRasterizer {
  public:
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
        if (text.empty() || !available()) return nullptr;
        auto [it, fresh] = _lines.try_emplace(Key{text, pixelSize, outlinePixels});
        it->second.lastUsed = _frame;
        if (fresh) {
            TextLine& line = it->second.line;
            line.fill = Render(text, pixelSize, 0, &line.width, &line.height);
            if (outlinePixels > 0) {
                line.outline = Render(text, pixelSize, outlinePixels, nullptr, nullptr);
                line.outlinePixels = outlinePixels;
            }
        }
        return it->second.line.fill ? &it->second.line : nullptr;
    }

    void EndFrame() override {
        // The sweep looks at every line, so it runs every few frames only.
        if (++_frame % kSweepFrames != 0) return;
        auto old = [this](long lastUsed) { return lastUsed + kFramesKept < _frame; };
        std::erase_if(_lines, [&](const auto& e) { return old(e.second.lastUsed); });
        std::erase_if(_widths, [&](const auto& e) { return old(e.second.lastUsed); });
        // Each open font holds its own glyphs and shaping tables; sizes that passed in an animation go.
        std::erase_if(_fonts, [&](const auto& e) {
            if (!old(e.second.lastUsed)) return false;
            TTF_CloseFont(e.second.font);
            return true;
        });
    }

  private:
    using Key = std::tuple<std::string, int, int>;
    struct CachedLine {
        TextLine line;
        long lastUsed = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        long lastUsed = 0;
    };
    struct CachedWidth {
        int value = 0;
        long lastUsed = 0;
    };

    void Open() {
        if (_tried) return;
        _tried = true;
        _path = FindFont();
        if (_path.empty()) return;
        if (TTF_WasInit() == 0) {
            if (TTF_Init() != 0) return;
            _initialised = true;
        }
        _usable = Font(16, 0) != nullptr;
    }

    // One open font for each size and outline: changing either on an open font throws away the glyphs it
    // has rasterized, and counters change their text every few frames at several sizes.
    TTF_Font* Font(int pixelSize, int outline) {
        if (_path.empty()) return nullptr;
        const auto key = std::make_pair(pixelSize, outline);
        if (auto it = _fonts.find(key); it != _fonts.end()) {
            it->second.lastUsed = _frame;
            return it->second.font;
        }
        TTF_Font* font = TTF_OpenFont(_path.c_str(), pixelSize);
        if (!font) return nullptr;
        if (outline > 0) TTF_SetFontOutline(font, outline);
        _fonts.emplace(key, OpenFont{font, _frame});
        return font;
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

    bool _tried = false;
    bool _initialised = false;
    bool _usable = false;  // the font was found and opens
    std::string _path;
    std::map<std::pair<int, int>, OpenFont> _fonts;  // by pixel size and outline
    long _frame = 0;
    std::map<Key, CachedLine> _lines;
    std::map<Key, CachedWidth> _widths;
    std::map<int, int> _lineHeights;
};

}  // namespace

TextRasterizer& DefaultTextRasterizer() {
    static TtfTextRasterizer rasterizer;
    return rasterizer;
}

}  // namespace rw
