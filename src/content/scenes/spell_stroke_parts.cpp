/*
 * Builds one object that carries the spark trail, the stroke drawer and the shape caster, and
 * links them to the user's controller and spell caster.
 */
#include "content/scenes/spell_stroke_parts.h"

#include "content/harness/battle_sandbox.h"
#include "content/prefabs/prefab_parts.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/world.h"
#include "player/spell_line_drawer.h"
#include "player/spell_shape_caster.h"
#include "player/user_controller.h"
#include "player/user_spell_caster.h"

namespace Torvane::Content {

void AddSpellStrokes(BattleSandboxScene& scene, Core::UserSpellCaster& userCaster) {
    UserController* user = scene.userController;
    // Without a user controller nothing is created.
    if (!user) return;
    Engine::GameObject& object = Engine::World::CreateGameObject("SpellLineDrawer");
    // Inactive until the links below are set, so that no component is active while half wired.
    object.SetActive(false);
    ParticleLook look;
    look.color = {0.75f, 0.9f, 1.0f, 0.9f};
    look.size = 0.25f;
    look.speed = 0.2f;
    look.lifetime = 0.4f;
    look.rate = 60.0f;
    look.radius = 0.05f;
    look.world = true;  // the sparks stay where the finger passed
    Engine::ParticleSystem& sparks = PrefabParts::Effect(object, "Trail", look);

    auto& drawer = object.AddComponent<SpellLineDrawer>();
    drawer.particlesTrail = &sparks.gameObject();
    drawer.trailParticles = {&sparks};
    // Read at this moment, so userCaster must already have its spellsCaster.
    drawer.spellsCaster = userCaster.spellsCaster;
    drawer.userController = user;
    drawer.distanceTheshold = 12.0f;  // a finger's tremble is not a sample

    auto& caster = object.AddComponent<SpellShapeCaster>();
    caster.drawer = &drawer;
    caster.userSpellCaster = &userCaster;
    caster.raycastMask = Engine::LayerMask::GetMask("Map");
    object.SetActive(true);
    // Only the drawer joins the abilities; the shape caster is tied to it through its own pointer.
    user->abilities.push_back(&drawer);
}

}  // namespace Torvane::Content
