#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

class BuildingDestroyedEvent;
class DestroyEffectsConfig;

/// Shows the rubble of every destroyed building: the Kingdom's destruction template for
/// Kingdom buildings, the Immortals' for Immortals buildings.
class EffectsManager : public Engine::Behaviour {
public:
    const DestroyEffectsConfig* effectsConfig = nullptr;  // editor: Kingdom's template first, Immortals' second

    void Start() override;
    void OnDestroy() override;

private:
    void OnBuildingDestroyed(const BuildingDestroyedEvent& destroyed);
    template <class TEffect>
    void Show(std::size_t templateIndex, Engine::Transform& at);

    bool subscribed = false;
};

}  // namespace Torvane
