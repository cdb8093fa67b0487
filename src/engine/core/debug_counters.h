#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Torvane::Engine {

/// Named figures the game offers to debug displays (the front end's F3 panel), without the
/// display knowing the game: each is read only when it is shown.
class DebugCounters {
public:
    using Reader = std::function<std::int64_t()>;
    using Figure = std::pair<std::string, std::int64_t>;

    /// Adds (or replaces) the figure `name`; it goes by itself once `owner` has expired.
    static void Add(std::string name, Reader read, std::weak_ptr<void> owner);
    static void Remove(std::string_view name);
    /// Every live figure, read now, in the order they were first added.
    static std::vector<Figure> Read();
    static void Clear();
};

}  // namespace Torvane::Engine
