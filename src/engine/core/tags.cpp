/*
 * Keeps the fixed table of tag names and looks names up in it by a linear scan.
 */
#include "engine/core/tags.h"

#include <array>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {
// IsDefined and All both read this table, so a tag constant missing here counts as undefined.
constexpr std::array<std::string_view, 5> kTags{Tags::Untagged, Tags::MainCamera, Tags::Building, Tags::Unit,
                                                Tags::Map};
}  // namespace

std::span<const std::string_view> Tags::All() { return kTags; }

bool Tags::IsDefined(std::string_view tag) {
    for (std::string_view known : kTags)
        if (known == tag) return true;
    return false;
}

bool Tags::Check(std::string_view tag, std::string_view where) {
    if (IsDefined(tag)) return true;
    Debug::LogError("{}: tag '{}' is not defined", where, tag);
    return false;
}

}  // namespace Torvane::Engine
