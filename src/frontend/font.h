#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Frontend {

/// One glyph of a baked size: where it sits relative to the pen on the baseline (y up) and
/// where it is in the atlas (texture coordinates, v down the atlas rows).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

/// A TrueType font rasterised at one pixel size into an 8-bit coverage atlas.
struct BakedFont {
    int pixelSize = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<std::uint8_t> atlas;  // coverage, row 0 at the top
    float ascent = 0;                 // above the baseline, pixels
    float descent = 0;                // below the baseline, pixels (negative)
    float lineGap = 0;
    std::uint64_t serial = 0;         // unique per bake, so textures know when to re-upload

    float lineHeight() const { return ascent - descent + lineGap; }
    /// The glyph of a code point; those the font lacks show as '?'.
    const GlyphQuad& Glyph(char32_t codePoint) const;

    std::vector<char32_t> codePoints;  // ascending; the glyphs the font has
    std::vector<GlyphQuad> glyphs;     // one per code point
};

/// The UI font (DejaVu Sans from fonts-dejavu-core unless TORVANE_FONT names another file),
/// baked on demand per pixel size. CPU only: the renderer uploads the atlases.
class Font {
public:
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 96;

    /// Loads a TrueType file; null plus a logged error naming the file when it cannot be read
    /// or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file);
    /// TORVANE_FONT, else the system's DejaVuSans.ttf; null plus one logged error when
    /// neither is there.
    static std::unique_ptr<Font> LoadDefault();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The font baked at `pixelSize` (clamped to kMinPixelSize..kMaxPixelSize).
    const BakedFont& AtSize(int pixelSize);
    const std::filesystem::path& file() const { return file_; }

    /// Next code point of UTF-8 text at `at` (advanced past it); a malformed byte reads as '?'.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& at);

private:
    Font() = default;
    std::filesystem::path file_;
    std::vector<unsigned char> data_;
    std::map<int, std::unique_ptr<BakedFont>> sizes_;
};

}  // namespace Torvane::Frontend
