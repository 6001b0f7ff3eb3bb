// `rollway icon`: the game's icon as a PNG of any size or as an SVG, for menus, packages and web pages.
#include <cstdio>
#include <memory>
#include <string>

#include "app/commands/Command.h"
#include "app/commands/OptionChecks.h"
#include "content/icon/AppIcon.h"
#include "engine/device/DataFiles.h"
#include "engine/render/PngFile.h"

namespace {

// `size` matters for a PNG only; the ending of `out` picks the format.
struct IconOptions {
    int size = 256;
    bool fullBleed = false;
    std::string out;
};

// The extension is compared in lower case, so "icon.SVG" counts as an SVG too.
bool IsSvgName(const std::string& path) {
    return LowerCaseExtension(path) == ".svg";
}

// Any name that does not end in .svg is painted at the asked size and saved as a PNG. The SVG is
// written as text and takes the shape but no size. Returns 0 when the file was written, otherwise
// 1.
int WriteIcon(const IconOptions& o) {
    const AppIconShape shape = o.fullBleed ? AppIconShape::FULL_BLEED : AppIconShape::ROUNDED;
    if (!IsSvgName(o.out)) return rw::SavePng(PaintAppIcon(o.size, shape), o.out) ? 0 : 1;
    std::string why;
    if (rw::WriteOutputFile(o.out, AppIconSvg(shape), &why)) return 0;
    std::fprintf(stderr, "rollway: cannot save %s (%s)\n", o.out.c_str(), why.c_str());
    return 1;
}

}  // namespace

void AddIconCommand(CLI::App& app, const GlobalOptions&, int& exitCode) {
    auto o = std::make_shared<IconOptions>();
    CLI::App* cmd =
        app.add_subcommand("icon", "Write the game's icon as a PNG of a given size, or as an SVG");
    cmd->add_option("--size", o->size, "Width and height of the PNG in pixels (default 256)")
        ->check(CLI::Range(1, 4096));
    cmd->add_flag("--full-bleed", o->fullBleed,
                  "The background fills the square and the art keeps to its middle 80 % (web app and home "
                  "screen icons whose outline the platform cuts)");
    // An empty text accepts the name, anything else is the error that CLI11 shows. An .svg name
    // passes at once; the rest is left to the PNG check, whose own message is replaced by one that
    // names both endings.
    const CLI::Validator pictureName(
        [](std::string& text) -> std::string {
            if (IsSvgName(text)) return {};
            std::string why = PNG_FILE_NAME(text);
            return why.empty() ? why : "give a name ending in .png or .svg: " + text;
        },
        "*.png|*.svg");
    cmd->add_option("--out", o->out, "File to write: an SVG when it ends in .svg, otherwise a PNG")
        ->required()
        ->check(pictureName);
    // Runs after parsing, so `out` is present and has passed the name check.
    cmd->callback([o, &exitCode] { exitCode = WriteIcon(*o); });
}
