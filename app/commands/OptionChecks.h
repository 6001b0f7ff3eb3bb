#pragma once

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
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

// A file name for a PNG picture: ending in ".png" (any case), or with no extension at all (a device).
inline const CLI::Validator PNG_FILE_NAME(
    [](std::string& text) -> std::string {
        std::string extension = std::filesystem::path(text).extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension.empty() || extension == ".png") return {};
        return "the picture is written as PNG; give a name ending in .png, not " + extension;
    },
    "*.png");
