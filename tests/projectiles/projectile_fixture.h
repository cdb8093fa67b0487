/*
 * Gives projectile tests what they need to launch and observe a shot: projectiles built by hand
 * with a chosen number of run and hit particle systems, bare targets, and a launcher that records
 * arrivals. A test makes a projectile, launches it with the launcher's Callback, steps frames, and
 * then reads arrivals and last. SetUp creates the launcher, so it is null before that.
 */
#pragma once

#include <string>
#include <vector>

#include "core/pool.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/world.h"
#include "units/projectile.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// Counts arrivals; launches bind its member, as a skill's would be.
struct Launcher : Engine::Behaviour {
    int arrivals = 0;
    // Points to the latest arrival without owning it, and stays null until the first one.
    Projectiles::Projectile* last = nullptr;
    void OnReach(Projectiles::Projectile& projectile) {
        ++arrivals;
        last = &projectile;
    }
    Projectiles::Projectile::ReachCallback Callback() { return {this, &Launcher::OnReach}; }
};

/// A game fixture that builds projectiles by hand: the class on a root object, with
/// particle systems on child objects.
class ProjectileFixture : public GameFixture {
protected:
    static Engine::ParticleSystem* ChildSystem(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject& child = Engine::World::CreateGameObject(name);
        child.transform().SetParent(&parent.transform(), false);
        child.SetActive(false);  // effects wait switched off, as in a template
        auto& system = child.AddComponent<Engine::ParticleSystem>();
        // Otherwise switching the child on could itself start the system, and Shown would not
        // prove that the projectile played it.
        system.playOnAwake = false;
        return &system;
    }

    // The effect lists are filled before Init, so the projectile has its systems by the time it is
    // configured. The object belongs to the world, and the caller just borrows the reference.
    template <class T>
    static T& MakeProjectile(int runEffects = 1, int hitEffects = 1, float speed = 10, float hitDistance = 0.5f,
                             float destroyDelay = 1) {
        Engine::GameObject& root = Engine::World::CreateGameObject("Projectile");
        T& projectile = root.AddComponent<T>();
        for (int i = 0; i < runEffects; ++i) projectile.runEffects.push_back(ChildSystem(root, "run"));
        for (int i = 0; i < hitEffects; ++i) projectile.hitEffects.push_back(ChildSystem(root, "hit"));
        ProjectileConfig config;
        config.speed = speed;
        config.hitDistance = hitDistance;
        config.destroyDelay = destroyDelay;
        projectile.Init(config);
        return projectile;
    }

    static Engine::GameObject& MakeTarget(Engine::Vector3 at) {
        Engine::GameObject& target = Engine::World::CreateGameObject("Target");
        target.transform().SetPosition(at);
        return target;
    }

    // Both conditions are needed: an active child whose system is not playing is not shown, and
    // neither is a system whose object is switched off.
    static bool Shown(const Engine::ParticleSystem* system) {
        return system->gameObject().activeSelf() && system->isPlaying();
    }

    void SetUp() override {
        // The base fixture is set up before the launcher is put into the world.
        GameFixture::SetUp();
        launcher = &Engine::World::CreateGameObject("Launcher").AddComponent<Launcher>();
    }

    Launcher* launcher = nullptr;
};

}  // namespace Torvane::Testing
