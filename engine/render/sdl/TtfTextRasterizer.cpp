// Text through SDL_ttf with DejaVu Sans Bold, found at run time in the usual font folders.
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace rw {

namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr long kFramesKept = 90;  // a line not drawn for this many frames is forgotten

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
        if (_fill) TTF_CloseFont(_fill);
        if (_rim) TTF_CloseFont(_rim);
        if (_initialised) TTF_Quit();
    }

    bool available() override {
        Open();
        return _fill != nullptr;
    }

    int MeasureWidth(const std::string& text, int pixelSize) override {
        if (text.empty() || !available()) return 0;
        auto [it, fresh] = _widths.try_emplace(Key{text, pixelSize, 0});
        it->second.lastUsed = _frame;
        if (fresh) {
            int w = 0, h = 0;
            if (Size(_fill, pixelSize, 0) && TTF_SizeUTF8(_fill, text.c_str(), &w, &h) == 0)
                it->second.value = w;
        }
        return it->second.value;
    }

    int LineHeight(int pixelSize) override {
        if (!available()) return 0;
        auto [it, fresh] = _lineHeights.try_emplace(pixelSize, 0);
        if (fresh && Size(_fill, pixelSize, 0)) it->second = TTF_FontLineSkip(_fill);
        return it->second;
    }

    const TextLine* RenderLine(const std::string& text, int pixelSize, int outlinePixels) override {
        if (text.empty() || !available()) return nullptr;
        auto [it, fresh] = _lines.try_emplace(Key{text, pixelSize, outlinePixels});
        it->second.lastUsed = _frame;
        if (fresh) {
            TextLine& line = it->second.line;
            line.fill = Render(_fill, text, pixelSize, 0, &line.width, &line.height);
            if (outlinePixels > 0) {
                line.outline = Render(_rim, text, pixelSize, outlinePixels, nullptr, nullptr);
                line.outlinePixels = outlinePixels;
            }
        }
        return it->second.line.fill ? &it->second.line : nullptr;
    }

    void EndFrame() override {
        ++_frame;
        auto old = [this](long lastUsed) { return lastUsed + kFramesKept < _frame; };
        std::erase_if(_lines, [&](const auto& e) { return old(e.second.lastUsed); });
        std::erase_if(_widths, [&](const auto& e) { return old(e.second.lastUsed); });
    }

  private:
    using Key = std::tuple<std::string, int, int>;
    struct CachedLine {
        TextLine line;
        long lastUsed = 0;
    };
    struct CachedWidth {
        int value = 0;
        long lastUsed = 0;
    };

    void Open() {
        if (_tried) return;
        _tried = true;
        const std::string path = FindFont();
        if (path.empty()) return;
        if (TTF_WasInit() == 0) {
            if (TTF_Init() != 0) return;
            _initialised = true;
        }
        _fill = TTF_OpenFont(path.c_str(), 16);
        _rim = TTF_OpenFont(path.c_str(), 16);
        if (!_fill || !_rim) {
            if (_fill) TTF_CloseFont(_fill);
            if (_rim) TTF_CloseFont(_rim);
            _fill = _rim = nullptr;
        }
    }

    // Sets a font's size and outline, when they differ from what it has.
    bool Size(TTF_Font* font, int pixelSize, int outline) {
        int& size = font == _fill ? _fillSize : _rimSize;
        if (size != pixelSize) {
            if (TTF_SetFontSize(font, pixelSize) != 0) return false;
            size = pixelSize;
        }
        if (TTF_GetFontOutline(font) != outline) TTF_SetFontOutline(font, outline);
        return true;
    }

    std::shared_ptr<const Texture> Render(TTF_Font* font, const std::string& text, int pixelSize, int outline,
                                          int* width, int* height) {
        if (!Size(font, pixelSize, outline)) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return nullptr;
        std::vector<uint8_t> alpha(static_cast<size_t>(argb->w) * argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                alpha[static_cast<size_t>(y) * argb->w + x] = static_cast<uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        if (width) *width = argb->w;
        if (height) *height = argb->h;
        auto texture = Texture::FromCoverage(argb->w, argb->h, alpha);
        SDL_FreeSurface(argb);
        return texture;
    }

    bool _tried = false;
    bool _initialised = false;
    TTF_Font* _fill = nullptr;
    TTF_Font* _rim = nullptr;
    int _fillSize = 16;
    int _rimSize = 16;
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
