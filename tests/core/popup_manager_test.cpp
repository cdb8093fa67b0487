/*
 * Checks how the popup manager gathers the popups below it, finds one by class and registers
 * itself with the current application state. The first test builds a small hierarchy through a
 * prefab, and the second creates a manager while no state exists and expects an error naming it.
 */
#include "core/popup_manager.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class BattleState : public Core::State::AppState {
public:
    const char* Name() const override { return "BattleState"; }
};

class MessagePopup : public UI::Popup {};
// Derives from MessagePopup, so a lookup for the base class has two candidates and the order
// decides.
class WarleaderMessagePopup : public MessagePopup {};
class LevelPopup : public UI::Popup {};

class PopupManagerTest : public Testing::GameFixture {};

}  // namespace

TEST_F(PopupManagerTest, CollectsPopupsInHierarchyOrderAndHandsOutTheFirstOfAClass) {
    // The controller and its state must exist before the prefab is built, because the manager
    // registers itself in the current state's registry.
    World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
    Core::State::AppStateController::I()->ChangeState(std::make_unique<BattleState>());
    UI::PopupManager* manager = nullptr;
    WarleaderMessagePopup* warleader = nullptr;
    MessagePopup* message = nullptr;
    LevelPopup* level = nullptr;
    World::Instantiate(Prefab("UI", [&](GameObject& root) {
        // The manager is added before it has any children, so its list cannot be complete at this
        // point.
        manager = &root.AddComponent<UI::PopupManager>();
        auto child = [&](const char* name, Transform& parent) -> GameObject& {
            GameObject& go = World::CreateGameObject(name);
            go.transform().SetParent(&parent, false);
            return go;
        };
        GameObject& panel = child("Panel", root.transform());
        // Nested one level deeper, yet it comes before Message because Panel's children are walked
        // before Panel's sibling. A level-by-level walk would give the other order.
        GameObject& hidden = child("Warleader", panel.transform());
        // An inactive popup has to be collected too.
        hidden.SetActive(false);
        warleader = &hidden.AddComponent<WarleaderMessagePopup>();
        message = &child("Message", root.transform()).AddComponent<MessagePopup>();
        level = &child("Level", root.transform()).AddComponent<LevelPopup>();
    }));
    ASSERT_EQ(manager->popups.size(), 3u);
    EXPECT_EQ(manager->GetPopup<MessagePopup>(), warleader);  // derived classes count
    EXPECT_EQ(manager->GetPopup<LevelPopup>(), level);
    EXPECT_EQ(manager->GetPopup<UI::Popup>(), warleader);
    EXPECT_EQ(Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<UI::PopupManager>(),
              manager);
    // The destroyed popup was the first match, so the lookup now has to go on to the next one.
    World::DestroyImmediate(&warleader->gameObject());
    EXPECT_EQ(manager->GetPopup<MessagePopup>(), message);
}

TEST_F(PopupManagerTest, WithoutAStateTheErrorNamesTheManager) {
    // The echo setting is global, so it is switched back on at the end for later tests.
    Debug::SetEcho(false);
    LogCapture capture;
    World::CreateGameObject("Popups").AddComponent<UI::PopupManager>();
    EXPECT_TRUE(capture.HasError("PopupManager 'Popups': no current application state"));
    Debug::SetEcho(true);
}
