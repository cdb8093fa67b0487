/*
 * Trigger callbacks keep a list of the colliders touching the building. CanBePlaced reads that
 * list to judge the site, and Place reads it again to move units off it. Place first sets up
 * collider, side and layer, then starts the building, and publishes BuildingPlacedEvent last, so
 * its handlers meet a finished building. The list holds references that can die, so each reader
 * checks for null before using an entry.
 */
#include "buildings/building_behavior.h"

#include <algorithm>

#include "buildings/building.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"
#include "engine/physics/collider.h"
#include "engine/math/color.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "units/agent.h"
#include "units/i_damageable.h"
#include "units/unit.h"

namespace Torvane {

namespace {

constexpr Engine::Color kCanBePlaced{0.0f, 1.0f, 0.0f, 0.5f};
constexpr Engine::Color kCannotBePlaced{1.0f, 0.0f, 0.0f, 0.0f};

// Searches the parents, so a hit on a child collider counts for the whole object. A damageable
// that is not part of a building blocks only when its type is Castle, which is why units on the
// site do not prevent placement.
bool IsCastleOrBuilding(const Engine::Collider& collider) {
    if (collider.GetComponentInParent<Torvane::Building>(true)) return true;
    const IDamageable* target = collider.GetComponentInParent<IDamageable>(true);
    return target && target->Type() == TargetType::Castle;
}

}  // namespace

void BuildingBehavior::Place(Torvane::Team newTeam) {
    if (col) {
        col->SetEnabled(true);
        col->SetIsTrigger(false);
    }
    team = newTeam;
    // The layer carries the side: income and the health bar read it back from the object. It is
    // set before Build and the event so that both run with the right side.
    gameObject().SetLayer(static_cast<int>(newTeam));
    isPlaced = true;

    // Cleared first, so placing again rebuilds the list instead of appending a second set.
    filters.clear();
    filters.reserve(renderers.size());
    for (Engine::MeshRenderer* renderer : renderers) {
        if (!renderer) {
            filters.push_back(nullptr);  // keeps filters[i] beside renderers[i]
            continue;
        }
        // White removes the green or red tint left by HighlightCanBePlaced.
        renderer->material().SetColor("_Color", Engine::Color::white());
        filters.push_back(renderer->GetComponent<Engine::MeshFilter>());
    }

    if (building) {
        building->Build();
    } else {
        Engine::Debug::LogError("BuildingBehavior on \"{}\": the template sets no building; it will not work", name());
    }

    if (newTeam == Torvane::Team::Team2) {
        transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        if (reversedShadow) {
            if (shadow) shadow->SetActive(false);
            reversedShadow->SetActive(true);
        }
    } else if (shadow) {
        shadow->SetActive(true);
        if (reversedShadow) reversedShadow->SetActive(false);
    }

    // Read after the Team2 half turn, so a spawn point parented to the building gives its turned
    // position.
    Engine::Transform* spawnPoint = building ? building->SpawnPoint() : nullptr;
    if (spawnPoint) {
        const Engine::Vector3 target = spawnPoint->position();
        for (const Engine::Ref<Engine::Collider>& ref : collisions) {
            Engine::Collider* other = ref.Get();
            if (!other) continue;
            Unit* unit = other->GetComponentInParent<Unit>(true);
            if (!unit) continue;
            unit->transform().SetPosition(target);
            // A walking unit's crowd body would pull it back under the building; a standing
            // one follows its transform.
            if (unit->agent && !unit->agent->IsStopped()) {
                unit->agent->Disable();
                unit->agent->Enable();
            }
        }
    }

    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::BuildingPlacedEvent(*this));
}

void BuildingBehavior::MoveTo(Engine::Vector3 position) { transform().SetPosition(position); }

bool BuildingBehavior::CanBePlaced() const {
    for (const Engine::Ref<Engine::Collider>& ref : collisions) {
        const Engine::Collider* other = ref.Get();
        if (other && IsCastleOrBuilding(*other)) return false;
    }
    return true;
}

void BuildingBehavior::HighlightCanBePlaced(bool canBePlaced) {
    for (Engine::MeshRenderer* renderer : renderers)
        if (renderer) renderer->material().SetColor("_Color", canBePlaced ? kCanBePlaced : kCannotBePlaced);
}

void BuildingBehavior::Destroy() { Engine::World::Destroy(gameObject()); }

void BuildingBehavior::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().CompareTag("Map")) return;
    // The building's own parts are no obstacle to it.
    if (other.transform().IsChildOf(transform())) return;
    collisions.emplace_back(&other);
}

void BuildingBehavior::OnTriggerExit(Engine::Collider& other) {
    // A collider destroyed while touching yields null and can never match here; its dead entry
    // stays in the list and the readers skip it. An exit for a collider that OnTriggerEnter
    // ignored finds nothing and changes nothing.
    auto it = std::find_if(collisions.begin(), collisions.end(),
                           [&](const Engine::Ref<Engine::Collider>& ref) { return ref.Get() == &other; });
    if (it != collisions.end()) collisions.erase(it);
}

std::size_t BuildingBehavior::CollisionCount() const {
    return static_cast<std::size_t>(
        std::count_if(collisions.begin(), collisions.end(), [](const auto& ref) { return ref.IsAlive(); }));
}

}  // namespace Torvane
