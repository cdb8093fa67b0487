#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "data/team.h"

namespace Torvane::Engine {
class Collider;
class GameObject;
class MeshFilter;
class MeshRenderer;
}  // namespace Torvane::Engine

namespace Torvane {

class Building;

/// Placement of a building: following the cursor, the can-be-placed test, the placement
/// highlight, and turning it into a placed building of a side.
class BuildingBehavior : public Engine::Behaviour {
public:
    // Editor fields (set by the template; they point into the building's own object tree).
    std::vector<Engine::MeshRenderer*> renderers;
    int buildObstacleMask = 0;  // not read
    Engine::Collider* col = nullptr;
    Torvane::Building* building = nullptr;
    float offsetY = 0.0f;  // height added to the ground point when the building is positioned
    Engine::GameObject* shadow = nullptr;          // may be absent
    Engine::GameObject* reversedShadow = nullptr;  // may be absent
    float sizeOfSphereCollider = 0.0f;             // not read

    /// Makes the building a placed one of `team`: solid, on the side's layer, working. Units
    /// standing on the site are moved to the building's spawn point. Publishes
    /// BuildingPlacedEvent.
    void Place(Torvane::Team team);
    void MoveTo(Engine::Vector3 position);
    /// False while the building touches a castle or another building.
    bool CanBePlaced() const;
    /// Translucent green when it can be placed, red otherwise.
    void HighlightCanBePlaced(bool canBePlaced);
    /// Destroys the whole building object (a building never placed, or the battlefield cleared).
    void Destroy();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    Torvane::Team Team() const { return team; }
    Torvane::Building* Building() const { return building; }
    float OffsetY() const { return offsetY; }
    bool IsPlaced() const { return isPlaced; }
    const std::vector<Engine::MeshFilter*>& Filters() const { return filters; }
    const std::vector<Engine::MeshRenderer*>& Renderers() const { return renderers; }
    /// Colliders touching the building's trigger, in the order they came (dead ones skipped).
    std::size_t CollisionCount() const;

private:
    std::vector<Engine::MeshFilter*> filters;  // one per renderer, filled at placement
    std::vector<Engine::Ref<Engine::Collider>> collisions;
    Torvane::Team team = Torvane::Team::Team1;
    bool isPlaced = false;
};

}  // namespace Torvane
