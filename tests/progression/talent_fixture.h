#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "data/passive_ability.h"
#include "data/unit_configs_config.h"
#include "engine/core/game_object.h"
#include "engine/core/local_time.h"
#include "engine/core/world.h"
#include "progression/player_progress.h"
#include "progression/talants_generator.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// Six unit kinds with `levels` talents each (+1 on Damage per level, the kind's number on
/// the value's tenths), one unit configuration per kind, the progress record and the
/// generator among the launch objects, in a plain state with a scene manager.
class TalentFixture : public GameFixture {
protected:
    static constexpr int kLevels = 3;

    class PlainState : public Core::State::AppState {
    public:
        const char* Name() const override { return "PlainState"; }
    };

    void SetUp() override {
        GameFixture::SetUp();
        Engine::LocalTime::SetOverride({2024, 5, 1, 10, 0, 0});
        Engine::World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        Core::State::AppStateController::I()->ChangeState(std::make_unique<PlainState>());
        Engine::World::CreateGameObject("Scenes").AddComponent<SceneManager>();
        for (int k = 0; k < 6; ++k) {
            PassiveAbility& passive = passives[k];
            passive.unitKind = static_cast<Config::UnitKind>(k);
            passive.abilities.emplace_back();  // the placeholder
            for (int level = 1; level <= kLevels; ++level)
                passive.abilities.emplace_back(std::vector<StatModifier>{StatModifier(
                    Data::StatType::Damage, ModifierType::Increase, static_cast<float>(level) + 0.1f * k)});
            units[k].SetAssetIdentity("Unit" + std::to_string(k), "BaseUnitConfig");
            units[k].unitKind = passive.unitKind;
            units[k].icon = "Icon/Unit/" + std::to_string(k);
            groups[k].SetAssetIdentity("Group" + std::to_string(k), "UnitConfigsConfig");
            groups[k].unitKind = passive.unitKind;
            groups[k].unitConfigs.emplace_back(&units[k]);
        }
    }

    void TearDown() override {
        Engine::LocalTime::ClearOverride();
        GameFixture::TearDown();
    }

    /// The launch objects, created as the launch scene creates them; `frames` steps after.
    void MakeLaunchObjects(int frames = 1) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Progress");
        object.SetActive(false);
        progress = &object.AddComponent<PlayerProgress>();
        generator = &object.AddComponent<TalantsGenerator>();
        for (int k = 0; k < 6; ++k) {
            generator->passiveAbilities.push_back(&passives[k]);
            generator->unitConfigs.push_back(&groups[k]);
        }
        object.SetActive(true);
        Step(frames);
    }

    std::array<PassiveAbility, 6> passives;
    std::array<Config::BaseUnitConfig, 6> units;
    std::array<UnitConfigsConfig, 6> groups;
    PlayerProgress* progress = nullptr;
    TalantsGenerator* generator = nullptr;
};

}  // namespace Torvane::Testing
