#pragma once

#include <memory>

#include "engine/core/prefab.h"

namespace Torvane::Awards {
struct AwardsViewConfig;
}

namespace Torvane::Content {

/// The awards panel template: an overlay canvas over everything else, with a clear
/// full-screen tap area (so taps meant for the panel never reach the battle below), the
/// race light, victory and defeat images, the new-level banner, the warleader avatar with
/// its animator, the award icon and text, and the experience bar with its labels. The
/// root carries the AwardsPanel and is built inactive: Show activates it.
class AwardsPanelPrefab {
public:
    static constexpr const char* kName = "AwardsPanel";
    static constexpr int kSortingOrder = 50;  // above the battle interface

    /// Registers the panel's own sprites, the award sprites the shipped AwardsViewConfig
    /// names and the warleader avatars; names already registered are left as they are.
    static void RegisterSprites();

    /// The prefab; `config` becomes the panel's awardsViewConfig. Building it registers the
    /// sprites first.
    static Engine::Prefab Create(std::shared_ptr<const Awards::AwardsViewConfig> config);
};

}  // namespace Torvane::Content
