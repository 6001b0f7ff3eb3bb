// PNG files through SDL_image.
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/device/DataFiles.h"

namespace rw {

namespace {

// An SDL stream that appends whatever is written to a string.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must stay alive and in place until the stream is
    // closed.
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* s, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream being written.
        auto* text = static_cast<std::string*>(s->hidden.unknown.data1);
        // Writes always append, so the position is the length and the offset is ignored. Seeking
        // from the start fails with -1.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(text->size()) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts objects, not bytes, so the full count reports success.
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        // Only the stream is freed; the string stays with the caller.
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<std::string> EncodePng(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return std::nullopt;
    // The surface wraps the bitmap's own pixels without copying them, so it must be freed before
    // the bitmap goes. SDL takes a non-const pointer, hence the cast.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return std::nullopt;
    std::string png;
    SDL_RWops* stream = StringWriter(png);
    // The final 1 makes SDL_image close the stream, so it is not closed again here.
    const bool ok = stream && IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok || png.empty()) return std::nullopt;
    return png;
}

bool SavePng(const Bitmap& bitmap, const std::string& path) {
    const std::optional<std::string> png = EncodePng(bitmap);
    std::string why = png ? "" : std::string("the picture could not be encoded: ") + IMG_GetError();
    if (png && WriteOutputFile(path, *png, &why)) return true;
    std::fprintf(stderr, "rollway: cannot save %s (%s)\n", path.c_str(), why.c_str());
    return false;
}

std::optional<Bitmap> LoadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // Whatever format the file had, the pixels become 32-bit 0xAARRGGBB values, which the loop
    // below can copy whole.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    Bitmap out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed width * 4, so each row is found by byte offset
        // before the cast.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.at(x, y) = row[x];
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace rw
