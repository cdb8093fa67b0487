/*
 * Makes the child objects that prefab builders hang under their roots: plain children, tinted
 * meshes, particle effects and a world-space bar. Child is the base of the others, creating the
 * object, attaching it to the parent and placing it in the parent's space; the rest add and set up
 * components on top. Nothing is kept between calls, and the results are references to objects and
 * components owned by the engine.
 */
#include "content/prefabs/prefab_parts.h"

#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/world.h"

namespace Torvane::Content {

using Engine::GameObject;

GameObject& PrefabParts::Child(GameObject& parent, std::string_view name, Engine::Vector3 localPosition) {
    GameObject& child = Engine::World::CreateGameObject(std::string(name));
    // With false the child keeps its local transform instead of its world one, so the position set
    // next is relative to the parent.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

GameObject& PrefabParts::MeshChild(GameObject& parent, std::string_view name, std::string_view mesh,
                                   Engine::Vector3 localPosition, Engine::Color color) {
    GameObject& child = Child(parent, name, localPosition);
    child.AddComponent<Engine::MeshFilter>(mesh);
    child.AddComponent<Engine::MeshRenderer>().material().SetColor(color);
    return child;
}

Engine::ParticleSystem& PrefabParts::Effect(GameObject& parent, std::string_view name, const ParticleLook& look,
                                            Engine::Vector3 localPosition) {
    GameObject& child = Child(parent, name, localPosition);
    Engine::ParticleSystem& system = child.AddComponent<Engine::ParticleSystem>();
    system.playOnAwake = false;
    system.loop = look.loop;
    system.startColor = look.color;
    system.startSize = look.size;
    system.startSpeed = look.speed;
    system.burstCount = look.burst;
    system.shapeRadius = look.radius;
    system.simulationSpace =
        look.world ? Engine::ParticleSystemSimulationSpace::World : Engine::ParticleSystemSimulationSpace::Local;
    system.SetDuration(look.duration);
    system.SetStartLifetime(look.lifetime);
    system.SetRateOverTime(look.rate);
    // Far above what the projectile effects need: a trail of 40 particles per second living 0.35
    // seconds keeps about 14 alive, and the largest burst is 40.
    system.SetMaxParticles(200);
    // The seed comes from the name alone, so effects with the same name on different templates
    // share one pattern.
    system.SetRandomSeed(static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)));
    // Comes after the setup, so the effect is fully configured before its object is ever switched
    // on.
    child.SetActive(false);
    return system;
}

WorldBar PrefabParts::AddWorldBar(GameObject& object, Engine::Vector2 size, float scale) {
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = size;
    // Sizes are canvas units and the scale turns them into world units: 100 by 12 at 0.01 is 1 by
    // 0.12 in the world.
    rect.SetLocalScale({scale, scale, scale});
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    auto image = [&](const char* name, Engine::Vector2 imageSize) -> Engine::Image& {
        GameObject& child = Child(object, name);
        Engine::RectTransform& r = child.AddComponent<Engine::RectTransform>();
        r.sizeDelta = imageSize;
        return child.AddComponent<Engine::Image>();
    };
    // Made before the fill so that it lies behind it.
    image("Back", size).color = {0.05f, 0.05f, 0.05f, 0.85f};
    // A size of 100 by 12 gives a fill of 94 by 6. Both sides of the bar must be larger than 6, or
    // no fill area is left.
    Engine::Image& fill = image("Fill", {size.x - 6.0f, size.y - 6.0f});
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    return {canvas, fill};
}

}  // namespace Torvane::Content
