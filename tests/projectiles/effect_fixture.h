#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "units/i_damageable.h"

namespace Torvane::Testing {

/// A unit stand-in: alive until killed; its view is a child object.
struct TestDamageable : Engine::Behaviour, IDamageable {
    bool alive = true;
    // Null until Awake has run; ViewTransform dereferences it without a check.
    Engine::Transform* view = nullptr;

    void Awake() override {
        Engine::GameObject& child = Engine::World::CreateGameObject("View");
        child.transform().SetParent(&transform(), false);
        view = &child.transform();
    }
    Torvane::Team Team() const override { return Torvane::Team::Team2; }
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override { return 100; }
    float HP() const override { return alive ? 100 : 0; }
    bool Alive() const override { return alive; }
    TargetType Type() const override { return TargetType::GroundUnit; }
    Engine::Transform& ViewTransform() override { return *view; }
    void TakeDamage(float) override {}
};

class EffectFixture : public GameFixture {
protected:
    static Engine::ParticleSystem* ChildSystem(Engine::GameObject& parent) {
        Engine::GameObject& child = Engine::World::CreateGameObject("Particles");
        child.transform().SetParent(&parent.transform(), false);
        // Switched off before the system is added, and playOnAwake is cleared too, so that the
        // system does not start by itself.
        child.SetActive(false);
        auto& system = child.AddComponent<Engine::ParticleSystem>();
        system.playOnAwake = false;
        return &system;
    }

    static TestDamageable& MakeUnit(Engine::Vector3 at = {}) {
        Engine::GameObject& unit = Engine::World::CreateGameObject("Unit");
        unit.transform().SetPosition(at);
        return unit.AddComponent<TestDamageable>();
    }
};

}  // namespace Torvane::Testing
