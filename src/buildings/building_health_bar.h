#pragma once

#include "engine/core/ref.h"
#include "units/health_bar.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

class BuildingStats;

/// The bar over a building: hidden until the building is first damaged or upgraded, then
/// showing its share of hit points, turned towards the camera.
class BuildingHealthBar : public HealthBar {
public:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    BuildingStats* Stats() const { return stats; }

private:
    void UpdateBar();

    BuildingStats* stats = nullptr;  // found among the parents; same object tree
    Engine::Ref<Engine::Transform> cameraTr;
};

}  // namespace Torvane
