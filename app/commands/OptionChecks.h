#pragma once

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// Checks of option values shared by the commands. Each returns an empty text when the value is good,
// otherwise why it is not.

// A number that is neither "nan" nor infinite (range checks let a "nan" through: it compares false).
inline const CLI::Validator FINITE_NUMBER(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value))
            return "not a finite number: " + text;
        return {};
    },
    "FINITE");

// A file name's extension with its dot, in lower case ("" when it has none).
inline std::string LowerCaseExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A file name for a PNG picture: ending in ".png" (any case), or with no extension at all (a device).
inline const CLI::Validator PNG_FILE_NAME(
    [](std::string& text) -> std::string {
        const std::string extension = LowerCaseExtension(text);
        if (extension.empty() || extension == ".png") return {};
        return "the picture is written as PNG; give a name ending in .png, not " + extension;
    },
    "*.png");

// The text as a saved level number, the one rule of every --level: a whole number from 1 to 2147483647.
inline std::optional<int32_t> LevelNumber(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Why the text is not a saved level number, or nothing when it is one.
inline std::optional<std::string> NotALevelNumber(const std::string& text) {
    if (LevelNumber(text)) return std::nullopt;
    return "a saved level number is a whole number from 1 to 2147483647, not '" + text + "'";
}

inline const CLI::Validator LEVEL_NUMBER([](std::string& text) { return NotALevelNumber(text).value_or(""); },
                                         "LEVEL");

// Every option of `app` and of its subcommands, at any depth, that takes a value refuses an empty one,
// which would otherwise quietly stand for the default. Positional arguments (a text to save may be empty)
// are left as they are. Call it once every option has been added.
inline void RefuseEmptyValues(CLI::App& app) {
    static const CLI::Validator notEmpty(
        [](std::string& text) -> std::string { return text.empty() ? "the value must not be empty" : ""; },
        "");
    for (CLI::Option* option : app.get_options()) {
        if (option->nonpositional() && option->get_type_size_max() > 0) option->check(notEmpty);
    }
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        RefuseEmptyValues(*sub);
}

// The --width and --height of a picture a command draws, in pixels; `what` names it ("Drawing", "Surface").
inline void AddPixelSizeOptions(CLI::App& command, int& width, int& height, const std::string& what) {
    command.add_option("--width", width, what + " width in pixels")
        ->check(CLI::Range(16, 8192))
        ->capture_default_str();
    command.add_option("--height", height, what + " height in pixels")
        ->check(CLI::Range(16, 8192))
        ->capture_default_str();
}
