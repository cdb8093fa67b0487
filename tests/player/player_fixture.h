/*
 * Builds the small world that the gold, mana and message tests share: a state controller, a game
 * context with a set for each side, and a canvas with a holder for messages. Derived fixtures call
 * its SetUp first and then create the object under test, which finds the state and the game set
 * already in place. The prefab helpers supply messages wired well enough to run, and the recorder
 * collects the user's gold events in the order they are published.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "core/state/tutorial_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "data/game_set.h"
#include "data/player_game_set.h"
#include "player/gold_anim.h"
#include "player/not_enogh_text.h"
#include "data/warleader.h"
#include "data/warleader_stats.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A battle as the economy sees it: a state controller in a battle state, a game context
/// whose set carries both sides' warleaders, and an overlay canvas holding the messages.
class PlayerFixture : public GameFixture {
protected:
    // Overrides nothing but the name; what matters to the tests is that it is not the tutorial
    // state.
    struct BattleState : Core::State::AppState {
        const char* Name() const override { return "BattleState"; }
    };

    static constexpr int kUserStartGold = 300;
    static constexpr int kBotStartGold = 450;
    static constexpr int kStartMana = 10;
    static constexpr float kManaRestore = 2.0f;

    void SetUp() override {
        GameFixture::SetUp();
        Engine::GameObject& root = Engine::World::CreateGameObject("AppStateController");
        controller = &root.AddComponent<Core::State::AppStateController>();
        // The controller takes ownership of the state through the unique pointer.
        controller->ChangeState(std::make_unique<BattleState>());
        context = &Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        // Both sides have a warleader here. Tests for a missing opponent replace the whole set
        // with one whose second side is null.
        context->SetGameSet(Core::Data::GameSet(SideSet(Stats(kUserStartGold)), SideSet(Stats(kBotStartGold))));

        Engine::GameObject& canvas = Engine::World::CreateGameObject("GameUI");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& holderObject = Engine::World::CreateGameObject("GameUIHolder");
        holder = &holderObject.AddComponent<Engine::RectTransform>();
        // Parented first and stretched afterwards, because stretching is relative to the parent's
        // rectangle.
        holder->SetParent(&canvas.transform(), false);
        holder->StretchToParent();
    }

    /// The tutorial: its document read does nothing here, so no scene load follows.
    void EnterTutorial() {
        // The replacement has to be installed before the state changes, as entering the tutorial
        // is what starts the read. It drops the callback it is given, so the sequence ends there.
        Core::State::StateServices::Current().readTutorialConfig = [](std::function<void()>) {};
        controller->ChangeState(std::make_unique<Core::State::TutorialState>());
    }

    // Only the starting gold varies between sides; starting mana and its regeneration are the same
    // for both, and the other fields keep their defaults.
    static Warleaders::WarleaderStats Stats(int startGold) {
        Warleaders::WarleaderStats stats;
        stats.StartGold = startGold;
        stats.StartMana = kStartMana;
        stats.ManaRestore = kManaRestore;
        return stats;
    }
    // Both sides use the same race, since these tests depend only on the warleader's numbers.
    static std::shared_ptr<PlayerGameSet> SideSet(const Warleaders::WarleaderStats& stats) {
        return std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr, std::make_shared<Warleaders::Warleader>(stats));
    }

    /// The rising message: a label and the NotEnoghText that drives it.
    static Engine::Prefab NotEnoughTextPrefab(float speed = 40.0f, float fadeOutSpeed = 2.0f) {
        // The builder runs after this function has returned, so it copies speed and fadeOutSpeed;
        // capturing them by reference would leave it reading dead parameters.
        return Engine::Prefab("NotEnoughText", [=](Engine::GameObject& root) {
            auto& label = root.AddComponent<Engine::Text>();
            auto& message = root.AddComponent<NotEnoghText>();
            message.text = &label;
            message.speed = speed;
            message.fadeOutSpeed = fadeOutSpeed;
        });
    }

    /// The "+gold" label: the GoldAnim on the root, its text on a child.
    static Engine::Prefab GoldAnimPrefab() {
        return Engine::Prefab("GoldAnim", [](Engine::GameObject& root) {
            auto& anim = root.AddComponent<GoldAnim>();
            Engine::GameObject& label = Engine::World::CreateGameObject("Label");
            // The text sits on a child, so the component on the root needs this explicit pointer
            // to it.
            label.transform().SetParent(&root.transform(), false);
            anim.text = &label.AddComponent<Engine::Text>();
        });
    }

    /// Records every UserGoldChangedEvent.
    void ListenToUserGold() {
        // Not part of SetUp: a test that checks goldEvents has to call this before the changes it
        // wants recorded. Passing this as the first argument ties the subscription to the fixture.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::UserGoldChangedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::UserGoldChangedEvent&)>(
                this, [this](const Core::EventsBus::Events::UserGoldChangedEvent& e) {
                    goldEvents.push_back(e.CurrentUserGold);
                }));
    }

    template <typename T>
    static std::vector<T*> All() {
        // The true includes inactive objects, so a hidden message waiting in the pool is counted
        // too. An empty result therefore means that none was created.
        return Engine::World::FindObjectsOfType<T>(true);
    }

    Core::State::AppStateController* controller = nullptr;
    GameContext* context = nullptr;
    Engine::RectTransform* holder = nullptr;
    // Balances after each change, oldest first; stays empty unless ListenToUserGold was called.
    std::vector<int> goldEvents;
};

}  // namespace Torvane::Testing
