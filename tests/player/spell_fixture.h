/*
 * Assembles a complete battle for spell tests: configuration, spells, the user's side and scripted
 * input. SetUp works in dependency order: prefabs are registered, the configuration goes into the
 * game context, the spells are instantiated, and the caster and its interface are wired last.
 * Tests then either cast a spell directly through an accessor such as Meteor(), or go the player's
 * way through panel, pointer and input. Cast events are collected in casts, and the configuration
 * objects live in the fixture because the spells hold pointers to them.
 */
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/effect_prefabs.h"
#include "content/prefabs/projectile_prefabs.h"
#include "content/prefabs/spell_prefabs.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/spell_casted_event.h"
#include "data/game_config_data.h"
#include "data/spell_config_data.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/core/layer_mask.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/projector.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/tags.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "player/arrows_spell.h"
#include "player/cold_bolt_spell.h"
#include "player/coruption_spell.h"
#include "player/defense_spell.h"
#include "player/i_spells_panel.h"
#include "player/lighthing_spell.h"
#include "player/meteor_spell.h"
#include "player/not_enogh_text.h"
#include "player/player_stats.h"
#include "player/spell_pointer.h"
#include "player/spells_caster.h"
#include "player/spells_holder.h"
#include "player/user_controller.h"
#include "player/user_spell_caster.h"
#include "projectiles/affector_fixture.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/unit_defense_effect.h"

namespace Torvane::Testing {

/// A stand-in for the spell panel: remembers what it was given and presses its buttons.
class RecordingSpellsPanel : public Engine::Behaviour, public UI::ISpellsPanel {
public:
    // Keeps the asset pointers without owning them, so they are good only while the caster's asset
    // list is unchanged. The counter lets a test see whether the panel was filled more than once.
    void Init(const std::vector<const SpellAsset*>& spells, UserController* controller) override {
        given = spells;
        userController = controller;
        ++inits;
    }
    Engine::Event<const SpellAsset&>& OnSpellClicked() override { return clicked; }
    // Raises the click just as a real button would. A press before Init, or beyond the last spell,
    // throws std::out_of_range from at().
    void Press(std::size_t index) { clicked.Invoke(*given.at(index)); }

    std::vector<const SpellAsset*> given;
    UserController* userController = nullptr;
    int inits = 0;
    Engine::Event<const SpellAsset&> clicked;
};

/// A battle with spells: the affector fixture's units, castle and buildings, a game
/// configuration with every spell's numbers, the battle's spells under a SpellsHolder, the
/// caster with one asset per spell (three Kingdom, three Immortals), and the user's side:
/// mana, a user controller with a message holder, a camera looking down on a ground of the
/// "Map" layer, a strip of interface along the bottom of the screen, and the ground marker.
class SpellFixture : public AffectorFixture {
protected:
    static constexpr const char* kSpellsPrefab = "SpellFixture/Spells";
    static constexpr float kCooldown = 5.0f;
    static constexpr int kManaCost = 10;
    static constexpr float kUiStripHeight = 80.0f;  // pixels of interface along the bottom

    // Mana cost and cooldown are the same for all records, so tests of those two need not care
    // which spell they use.
    static Data::SpellConfigData Record(Data::SpellType type, float range, int damage, float delay, float duration) {
        Data::SpellConfigData record;
        record.SpellType = type;
        record.Range = range;
        record.Damage = damage;
        record.ManaCost = kManaCost;
        record.Cooldown = kCooldown;
        record.DamageDelay = delay;
        record.Duration = duration;
        return record;
    }

    // The prefab registrations come before the spells are built, since BuildSpells looks templates
    // up in the registry by name.
    void SetUp() override {
        AffectorFixture::SetUp();
        Content::ProjectilePrefabs::Register();
        Content::EffectPrefabs::Register();
        Content::SpellPrefabs::Register();

        // The records below read: type, range, damage, damage delay, duration. Lightning, for
        // example, reaches 4 units and deals 40 after 0.8 s, while the meteor has no delay because
        // its damage waits for the rock.
        Data::GameConfigData config;
        using Data::SpellType;
        *config.SpellsConfigsData = {
            Record(SpellType::Arrows, 3.0f, 30, 1.0f, 0.0f),    Record(SpellType::Meteor, 3.0f, 50, 0.0f, 0.0f),
            Record(SpellType::Ice, 4.0f, 20, 1.0f, 3.0f),       Record(SpellType::Lightninging, 4.0f, 40, 0.8f, 0.0f),
            Record(SpellType::Coruption, 3.0f, 10, 1.0f, 5.0f), Record(SpellType::Defense, 4.0f, 6, 0.0f, 4.0f),
            // A second record of a type is never read.
            Record(SpellType::Arrows, 9.0f, 999, 9.0f, 9.0f),
        };
        context = &Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        // The configuration is handed over before the spells are instantiated, so their numbers
        // are available when they start. The local config is moved from and must not be read
        // afterwards.
        context->SetGameConfig(std::move(config));

        meteorConfig.SetAssetIdentity("TestMeteor", "MeteorProjectileConfig");
        // The template is given by name and resolved through the registry, which is why the
        // projectile prefabs were registered above.
        meteorConfig.templatePrefab = Content::ProjectilePrefabs::PrefabName("MeteorProjectile");
        meteorConfig.speed = 35;
        meteorConfig.hitDistance = 1;
        meteorConfig.destroyDelay = 3;
        shieldConfig.SetAssetIdentity("TestShield", "UnitDefensEffectConfig");
        shieldConfig.templatePrefab = Content::EffectPrefabs::PrefabName("UnitDefense");
        shieldConfig.duration = 10;

        // The builder captures this fixture, so the registered prefab may be instantiated only
        // while the fixture is alive. It is used at once on the next statement.
        Engine::PrefabRegistry::Register(Engine::Prefab(kSpellsPrefab, [this](Engine::GameObject& root) {
            root.AddComponent<SpellsHolder>();
            BuildSpells(root);
        }));
        holder = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(kSpellsPrefab)).GetComponent<SpellsHolder>();

        BuildUserSide();
        // Subscribed before a spell can be cast, so casts holds the spell types from the first
        // cast on, in order.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::SpellCastedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::SpellCastedEvent&)>(
                [this](const Core::EventsBus::Events::SpellCastedEvent& e) { casts.push_back(e.SpellType); }));
        Step(1);  // everything starts
    }

    void BuildSpells(Engine::GameObject& root) {
        auto& arrowsObject = Child(root, "Arrows", {});
        auto& arrows = arrowsObject.AddComponent<Spells::ArrowsSpell>();
        arrows.origin = &Child(arrowsObject, "Volley", {});
        // The volley is hidden until a cast shows it.
        arrows.origin->SetActive(false);
        // The second entry is null on purpose: the spell has to cope with a gap in its list of
        // effects.
        arrows.effects = {&Child(*arrows.origin, "Rain", {}).AddComponent<Engine::ParticleSystem>(), nullptr};

        // Stores the address of the fixture's own config, so a change a test makes to meteorConfig
        // is seen by the spell.
        Child(root, "Meteor", {}).AddComponent<Spells::MeteorSpell>().meteorConfig = &meteorConfig;

        // The template is the registry's prefab, found by its key; this works only after
        // SpellPrefabs::Register has run.
        Child(root, "ColdBolt", {}).AddComponent<Spells::ColdBoltSpell>().coldTemplate =
            Engine::PrefabRegistry::Find(Content::SpellPrefabs::kColdAffector);

        auto& lightningObject = Child(root, "Lightning", {});
        auto& lightning = lightningObject.AddComponent<Spells::LighthingSpell>();
        lightning.origin = &Child(lightningObject, "Bolt", {});
        // Starts hidden, so a test that finds the bolt active knows that the cast activated it.
        lightning.origin->SetActive(false);
        // Lifts the bolt half a unit above its point, which is the 0.5 that the lightning tests
        // expect.
        lightning.startOffset = {0, 0.5f, 0};

        Child(root, "Corruption", {}).AddComponent<Spells::CoruptionSpell>().periodicAreaAffector =
            Engine::PrefabRegistry::Find(Content::SpellPrefabs::kCorruptionAffector);

        // This spell needs three parts: the area that finds units, the flash shown at the cast,
        // and the shield settings for the units reached.
        auto& defense = Child(root, "Defense", {}).AddComponent<Spells::DefenseSpell>();
        defense.radiusAffectorTemplate = Engine::PrefabRegistry::Find(Content::SpellPrefabs::kDefenceAffector);
        defense.defenseSpellEffectTemplate = Engine::PrefabRegistry::Find(Content::SpellPrefabs::kDefenceFlash);
        defense.unitDefensEffectConfig = &shieldConfig;
    }

    // The pointer texture and icon are the same for all assets; race, type and prefab name tell
    // them apart.
    static SpellAsset Asset(Race race, Data::SpellType type, const char* prefab) {
        SpellAsset asset;
        asset.PointerTexture = "SpellMarkerRing";
        asset.Icon = "Icon";
        asset.Spell = prefab;
        asset.Race = race;
        asset.SpellType = type;
        return asset;
    }

    // Created in the order the references need: the canvas and holder before the user controller
    // that points to the holder, and the stats, pointer and panel before the caster that uses
    // them.
    void BuildUserSide() {
        Engine::GameObject& ui = Engine::World::CreateGameObject("GameUI");
        ui.AddComponent<Engine::RectTransform>();
        ui.AddComponent<Engine::Canvas>();
        Engine::GameObject& holderObject = Child(ui, "GameUIHolder", {});
        uiHolder = &holderObject.AddComponent<Engine::RectTransform>();
        uiHolder->StretchToParent();
        Engine::GameObject& strip = Child(ui, "SpellPanel", {});
        auto& stripRect = strip.AddComponent<Engine::RectTransform>();
        // The anchors span the full width at the bottom edge, so sizeDelta adds 0 to the width and
        // sets the height to 80. With the pivot at the bottom, the strip grows upwards from the
        // screen's edge.
        stripRect.anchorMin = {0, 0};
        stripRect.anchorMax = {1, 0};
        stripRect.pivot = {0.5f, 0};
        stripRect.sizeDelta = {0, kUiStripHeight};
        strip.AddComponent<Engine::Image>();

        Engine::GameObject& camObject = Engine::World::CreateGameObject("Camera");
        camObject.tag = std::string(Engine::Tags::MainCamera);
        camObject.transform().SetPosition({0, 40, 0});
        // Pitched 90 degrees from 40 units up, the camera looks straight down, so a point on the
        // ground and its place on the screen map simply to each other.
        camObject.transform().SetEulerAngles({90, 0, 0});
        camera = &camObject.AddComponent<Engine::Camera>();

        Engine::GameObject& ground = Engine::World::CreateGameObject("Ground");
        // The layer must be the one named in the caster's raycast mask below, or pointing at the
        // ground would find nothing.
        ground.SetLayer(Engine::LayerMask::NameToLayer("Map"));
        auto& groundCollider = ground.AddComponent<Engine::BoxCollider>();
        groundCollider.SetSize({400, 1, 400});
        // The box is one unit thick, so lowering its centre by 0.5 puts the top surface exactly at
        // y = 0, where the tests place their units.
        ground.transform().SetPosition({0, -0.5f, 0});

        stats = &Engine::World::CreateGameObject("PlayerStats").AddComponent<PlayerStats>();
        Engine::GameObject& userObject = Engine::World::CreateGameObject("UserController");
        // Kept inactive while its fields are filled, so the controller does not wake before it has
        // its stats and message holder. The caster object further down is handled the same way.
        userObject.SetActive(false);
        user = &userObject.AddComponent<UserController>();
        user->playerStats = stats;
        user->gameUIHolder = uiHolder;
        userObject.SetActive(true);

        Engine::GameObject& pointerObject = Engine::World::CreateGameObject("SpellPointer");
        pointer = &pointerObject.AddComponent<SpellPointer>();
        // The projector hangs 4.5 units above the pointer, so moving the pointer carries the
        // ground marker with it.
        pointer->projector = &Child(pointerObject, "Projector", {0, 4.5f, 0}).AddComponent<Engine::Projector>();

        panel = &Engine::World::CreateGameObject("SpellsPanel").AddComponent<RecordingSpellsPanel>();

        Engine::GameObject& casterObject = Engine::World::CreateGameObject("SpellsCaster");
        casterObject.SetActive(false);
        caster = &casterObject.AddComponent<SpellsCaster>();
        using Data::SpellType;
        // The races alternate: Kingdom at positions 0, 2 and 4, Immortals at 1, 3 and 5. Picking a
        // race's spells therefore cannot be mistaken for taking the first three.
        caster->spellAssets = {
            Asset(Race::Kingdom, SpellType::Arrows, "Spell/Volley"),
            Asset(Race::Immortals, SpellType::Meteor, "Spell/Meteor"),
            Asset(Race::Kingdom, SpellType::Lightninging, "Spell/Lightning"),
            Asset(Race::Immortals, SpellType::Ice, "Spell/ColdBolt"),
            Asset(Race::Kingdom, SpellType::Defense, "Spell/DefenceArea"),
            Asset(Race::Immortals, SpellType::Coruption, "Spell/CorruptionArea"),
        };
        userCaster = &casterObject.AddComponent<Core::UserSpellCaster>();
        userCaster->spellsCaster = caster;
        userCaster->userController = user;
        // The field refers to the interface, so the recording panel stands in here without the
        // caster knowing the difference.
        userCaster->spellsPanel = Engine::Ref<UI::ISpellsPanel>(panel);
        userCaster->spellRariusPointer = pointer;
        // Only the ground's layer is in the mask, so units and buildings on other layers do not
        // catch the ray that looks for the cast point.
        userCaster->raycastMask = Engine::LayerMask::GetMask("Map");
        userCaster->popUpText = PopUpPrefab();
        // Activated only now, with both components on it fully wired.
        casterObject.SetActive(true);

        // The fixture keeps a share of the source, so a test can go on scripting input after
        // handing it to the engine.
        input = std::make_shared<Engine::ScriptedInputSource>();
        Engine::Input::SetSource(input);
    }

    static Engine::Prefab PopUpPrefab() {
        return Engine::Prefab("SpellFixture/PopUp", [](Engine::GameObject& root) {
            auto& label = root.AddComponent<Engine::Text>();
            auto& message = root.AddComponent<NotEnoghText>();
            message.text = &label;
            message.speed = 40.0f;
            message.fadeOutSpeed = 2.0f;
        });
    }

    /// Announces the two sides: the user plays `race`.
    void GameSetReady(Race race = Race::Kingdom) {
        // Only the races matter to the spells, so both sets come without a warleader. The opponent
        // is always Immortals, even when the user plays them too. Not called by SetUp: a test
        // announces the sides when it needs them.
        auto user = std::make_shared<PlayerGameSet>(race, nullptr, nullptr);
        auto bot = std::make_shared<PlayerGameSet>(Race::Immortals, nullptr, nullptr);
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::GameSetReadyEvent(user, bot));
    }

    template <class TSpell>
    TSpell& SpellOfType(Data::SpellType type) {
        // The cast gives null both when the holder has no spell of this type and when it has one
        // of another class, so either mistake ends in the exception and not in a null reference.
        auto* spell = dynamic_cast<TSpell*>(holder->GetSpell(type));
        if (!spell) throw std::logic_error("SpellFixture: no spell of that type");
        return *spell;
    }
    Spells::ArrowsSpell& Arrows() { return SpellOfType<Spells::ArrowsSpell>(Data::SpellType::Arrows); }
    Spells::MeteorSpell& Meteor() { return SpellOfType<Spells::MeteorSpell>(Data::SpellType::Meteor); }
    Spells::ColdBoltSpell& ColdBolt() { return SpellOfType<Spells::ColdBoltSpell>(Data::SpellType::Ice); }
    Spells::LighthingSpell& Lightning() { return SpellOfType<Spells::LighthingSpell>(Data::SpellType::Lightninging); }
    Spells::CoruptionSpell& Corruption() { return SpellOfType<Spells::CoruptionSpell>(Data::SpellType::Coruption); }
    Spells::DefenseSpell& Defense() { return SpellOfType<Spells::DefenseSpell>(Data::SpellType::Defense); }

    /// Where `world` shows on the screen.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        // The third component is dropped, because pointer input needs only the two screen
        // coordinates.
        return {p.x, p.y};
    }

    /// Messages on screen with this text.
    int Messages(std::string_view text) const {
        int count = 0;
        // The false leaves out inactive objects, so messages that have faded into the pool are not
        // counted. The text is compared without its markup.
        for (NotEnoghText* message : Engine::World::FindObjectsOfType<NotEnoghText>(false))
            if (message->text && message->text->PlainText() == text) ++count;
        return count;
    }

    // Looks only at the pointer object's own flag, which is enough since it has no parent.
    bool PointerShown() const { return pointer->gameObject().activeSelf(); }

    // The raw pointers from here on refer to objects living in the engine's world and do not own
    // them; SetUp fills them anew for each test.
    GameContext* context = nullptr;
    // Held by value because the spells keep pointers to these two configs, so they must stay put
    // for as long as the spells are in use.
    MeteorProjectileConfig meteorConfig;
    Config::UnitDefensEffectConfig shieldConfig;
    SpellsHolder* holder = nullptr;
    Engine::RectTransform* uiHolder = nullptr;
    Engine::Camera* camera = nullptr;
    PlayerStats* stats = nullptr;
    UserController* user = nullptr;
    SpellPointer* pointer = nullptr;
    RecordingSpellsPanel* panel = nullptr;
    SpellsCaster* caster = nullptr;
    Core::UserSpellCaster* userCaster = nullptr;
    std::shared_ptr<Engine::ScriptedInputSource> input;
    // One entry per published cast event; a refused cast that publishes nothing leaves no trace
    // here.
    std::vector<Data::SpellType> casts;
};

}  // namespace Torvane::Testing
