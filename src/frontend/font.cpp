/*
 * Reads a TrueType file into memory and rasterises it, one pixel size at a time, into an atlas
 * with ready-made quads. Load checks the bytes and keeps them, because each bake parses them
 * again; AtSize bakes on the first request for a size and afterwards answers from a cache.
 * DecodeUtf8 turns text into code points of the kind BakedFont::Glyph looks up.
 */
#include "frontend/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/debug.h"

namespace Torvane::Frontend {

namespace {
// Latin, Greek, Cyrillic, punctuation, arrows, shapes and symbols: what labels may carry.
constexpr std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x24f}, {0x370, 0x3ff}, {0x400, 0x4ff}, {0x2000, 0x206f}, {0x20a0, 0x20bf},
    {0x2190, 0x21ff}, {0x2200, 0x22ff}, {0x25a0, 0x25ff}, {0x2600, 0x26ff}, {0x2700, 0x27bf},
};
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::uint64_t nextSerial = 1;
}  // namespace

const GlyphQuad& BakedFont::Glyph(char32_t cp) const {
    auto it = std::lower_bound(codePoints.begin(), codePoints.end(), cp);
    // AtSize bakes '?' into each atlas, so this second search finds an entry. Both searches need
    // codePoints in ascending order.
    if (it == codePoints.end() || *it != cp) it = std::lower_bound(codePoints.begin(), codePoints.end(), U'?');
    return glyphs[static_cast<std::size_t>(it - codePoints.begin())];
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("Font: cannot read {}", file.string());
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->file_ = file;
    font->data_.assign(std::istreambuf_iterator<char>(in), {});
    stbtt_fontinfo info;
    // Fewer than 12 bytes cannot hold a TrueType header, so the size is tested before stb_truetype
    // reads the data.
    if (font->data_.size() < 12 || stbtt_GetFontOffsetForIndex(font->data_.data(), 0) < 0 ||
        !stbtt_InitFont(&info, font->data_.data(), stbtt_GetFontOffsetForIndex(font->data_.data(), 0))) {
        Engine::Debug::LogError("Font: {} is not a TrueType font", file.string());
        return nullptr;
    }
    return font;
}

std::unique_ptr<Font> Font::LoadDefault() {
    // An empty variable counts as unset. When the named file fails to load, the result is null;
    // the default is not tried.
    if (const char* chosen = std::getenv("TORVANE_FONT"); chosen && *chosen) return Load(chosen);
    if (!std::filesystem::exists(kDefaultFont)) {
        Engine::Debug::LogError("Font: {} is missing (package fonts-dejavu-core); text will not be drawn", kDefaultFont);
        return nullptr;
    }
    return Load(kDefaultFont);
}

Font::~Font() = default;

const BakedFont& Font::AtSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto found = sizes_.find(pixelSize);
    if (found != sizes_.end()) return *found->second;

    auto baked = std::make_unique<BakedFont>();
    baked->pixelSize = pixelSize;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    // kRanges ascends without overlaps, which keeps codePoints sorted for Glyph. Space and '?' go
    // in even when the font has no glyph for them.
    for (auto [first, last] : kRanges)
        for (char32_t cp = first; cp <= last; ++cp)
            if (cp == U' ' || cp == U'?' || stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0)
                baked->codePoints.push_back(cp);
    std::vector<int> wanted(baked->codePoints.begin(), baked->codePoints.end());
    std::vector<stbtt_packedchar> packed(wanted.size());
    // Estimates two thirds of a padded square per glyph: 1000 glyphs at 16 pixels give 1000 * 18 *
    // 18 * 2 / 3 = 216000, so side grows from 128 to 512.
    const long area = static_cast<long>(wanted.size()) * (pixelSize + 2) * (pixelSize + 2) * 2 / 3;
    int side = 128;
    while (side < 4096 && static_cast<long>(side) * side < area) side *= 2;
    for (;; side *= 2) {
        // Each larger try starts again from a zeroed atlas; 8192 is the last side tried.
        baked->atlas.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, baked->atlas.data(), side, side, 0, 1, nullptr)) break;
        stbtt_pack_range range{};
        range.font_size = static_cast<float>(pixelSize);
        range.array_of_unicode_codepoints = wanted.data();
        range.num_chars = static_cast<int>(wanted.size());
        range.chardata_for_range = packed.data();
        const int ok = stbtt_PackFontRanges(&pack, data_.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (ok || side >= 8192) break;
    }
    baked->atlasWidth = baked->atlasHeight = side;

    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    baked->ascent = std::round(static_cast<float>(ascent) * scale);
    baked->descent = std::round(static_cast<float>(descent) * scale);
    baked->lineGap = std::round(static_cast<float>(gap) * scale);

    baked->glyphs.resize(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), side, side, static_cast<int>(i), &x, &y, &q, 0);
        // stb_truetype's y points down, so y is negated and top and bottom swap: -12 and 3 become
        // -3 and 12, and v swaps to match. x began at 0 and now holds the advance.
        baked->glyphs[i] = {q.x0, -q.y1, q.x1, -q.y0, q.s0, q.t1, q.s1, q.t0, x};
    }
    baked->serial = nextSerial++;
    // The map owns each bake through a pointer and drops none, so the returned reference lasts as
    // long as the Font.
    return *(sizes_[pixelSize] = std::move(baked));
}

char32_t Font::DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra == 0) {
        ++at;
        return c;
    }
    // A stray continuation byte or a sequence cut off by the end of the text consumes one byte, so
    // decoding still moves forward. The caller must pass `at` inside the text.
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
        ++at;
        return U'?';
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1f is 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    char32_t cp = c & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(at + static_cast<std::size_t>(k));
        if ((next & 0xc0) != 0x80) {
            ++at;
            return U'?';
        }
        cp = (cp << 6) | (next & 0x3fu);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace Torvane::Frontend
