/*
 * Writes small RGBA images with WritePng, expecting a good one to decode through stb_image to the
 * same bytes and a refused one to log an error naming the file.
 */
#include "frontend/screenshot.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "support/storage_fixture.h"

namespace Torvane::Frontend {
namespace {

TEST(Screenshot, PngRoundTripKeepsEveryPixel) {
    Testing::TempDir dir;
    const int w = 5, h = 3;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    // Neighbouring bytes differ, alpha included, so a swapped channel or row shows; byte 36 is 255
    // and byte 37 wraps to 6.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto file = dir / "shot.png";
    ASSERT_TRUE(Screenshot::WritePng(file, w, h, rgba));
    int rw = 0, rh = 0, channels = 0;
    unsigned char* read = stbi_load(file.c_str(), &rw, &rh, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + rgba.size()), rgba);
    stbi_image_free(read);
}

TEST(Screenshot, MismatchedPixelsOrUnwritableFolderFailWithTheFileNamed) {
    Testing::TempDir dir;
    Engine::LogCapture log;
    EXPECT_FALSE(Screenshot::WritePng(dir / "short.png", 4, 4, std::vector<std::uint8_t>(10)));
    EXPECT_TRUE(log.HasError("short.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "short.png"));
    // One pixel needs four bytes, so here the missing folder is what fails.
    EXPECT_FALSE(Screenshot::WritePng(dir / "no" / "such" / "folder.png", 1, 1, std::vector<std::uint8_t>(4)));
    EXPECT_TRUE(log.HasError("folder.png"));
}

}  // namespace
}  // namespace Torvane::Frontend
