#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Torvane::Frontend {

/// Frames saved as PNG files.
class Screenshot {
public:
    /// Reads the current back buffer (RGBA, rows top first). Needs a current context.
    static std::vector<std::uint8_t> ReadBackBuffer(int width, int height);
    /// Writes RGBA pixels (rows top first) as a PNG, through a temporary file renamed into
    /// place; false plus a logged error naming the file on failure.
    static bool WritePng(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& rgba);
};

}  // namespace Torvane::Frontend
