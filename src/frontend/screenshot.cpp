/*
 * Copies the rendered frame out of OpenGL and encodes pixels as a PNG in memory before anything
 * goes to disk. Both steps use the same layout, 4 bytes a pixel with no padding between rows, so
 * the result of ReadBackBuffer can be handed straight to WritePng with the same size.
 */
#include "frontend/screenshot.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "engine/core/debug.h"
#include "engine/storage/files.h"
#include "frontend/gl.h"

namespace Torvane::Frontend {

// Call it before the buffers are swapped, as a swap leaves the back buffer's contents undefined.
std::vector<std::uint8_t> Screenshot::ReadBackBuffer(int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; images start at the top.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and the middle
    // row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The frame is opaque whatever alpha the blending left behind.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Engine::Debug::LogError("screenshot {}: {}x{} does not match {} bytes of pixels", file.string(), width, height,
                                rgba.size());
        return false;
    }
    // The encoder may deliver its output in several pieces, so each is appended. A failed encode
    // returns before the file is touched.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        Engine::Debug::LogError("screenshot {}: cannot encode the PNG", file.string());
        return false;
    }
    return Engine::Files::WriteAtomic(file, png);
}

}  // namespace Torvane::Frontend
