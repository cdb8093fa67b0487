#pragma once

#include "buildings/i_building_upgrade_arrow.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class SkeletonGraphic;
}

namespace Torvane {

/// The animated arrow over a user's building that says an upgrade can be bought. It shows
/// by activating its graphic's object, so the arrow itself stays awake; build it active.
/// Whenever one arrow appears, every arrow restarts its animation, so all of them pulse
/// together.
class BuildingUpgradeArrow : public Engine::Behaviour, public IBuildingUpgradeArrow {
public:
    static constexpr const char* kAnimation = "animation";

    /// Raised when an arrow appears; every arrow restarts its animation.
    inline static Engine::Event<> OnArrowEnabled;

    Engine::Ref<Engine::SkeletonGraphic> graphic;

    void Awake() override;
    void OnDestroy() override;

    void Show(bool status) override;
    bool IsShown() const;
    /// Restarts the looping animation on track 0.
    void ArrowEnabled();
};

}  // namespace Torvane
