#pragma once

// The windowed game run from a smoke test, and its screenshots read back.
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/paths.h"
#include "support/run_command.h"

namespace Torvane::Testing::Smoke {

using RunResult = CommandRun;

// The game with `arguments`, on the display there is, else on a virtual one.
inline RunResult RunTorvane(const std::string& arguments) {
    const char* display = std::getenv("DISPLAY");
    const std::string prefix = display && *display ? "" : "xvfb-run -a -s \"-screen 0 1280x720x24\" ";
    std::string environment;
#if defined(__SANITIZE_ADDRESS__)
    // The display stack (D-Bus, Mesa's driver) keeps a few blocks to the end that no program can
    // free; the game's own leaks are the unit and scenario suites' business.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
#endif
    return RunCommand(environment + prefix + TorvaneBinary().string() + " " + arguments + " 2>&1");
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // 0..1 channels of the pixel x, y counted from the top left.
    std::array<float, 3> At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }

    // Distinct colours: a real picture has many, a blank or flat one a handful.
    std::size_t ColourCount() const {
        std::set<unsigned> colours;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(static_cast<unsigned>(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]));
        return colours.size();
    }

    // Pixels matching `matches` in the square of `radius` around x, y (from the top left).
    int CountAround(int cx, int cy, int radius, bool (*matches)(std::array<float, 3>)) const {
        int hits = 0;
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && matches(At(x, y))) ++hits;
        return hits;
    }
};

inline bool Load(const std::filesystem::path& file, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return false;
    image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    stbi_image_free(data);
    return true;
}

// The team colours as drawn and lit: west blue, east red.
inline bool IsTeam1(std::array<float, 3> c) { return c[2] > 0.35f && c[2] > c[0] + 0.25f && c[2] > c[1] + 0.15f; }
inline bool IsTeam2(std::array<float, 3> c) { return c[0] > 0.35f && c[0] > c[2] + 0.25f && c[0] > c[1] + 0.2f; }

}  // namespace Torvane::Testing::Smoke
