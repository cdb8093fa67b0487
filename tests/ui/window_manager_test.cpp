/*
 * Drives a window manager with two child windows inside a menu state and compares its current
 * window, the windows' active flags and the recorded change events. SetUp enters the state first,
 * then builds the menu, then subscribes to WindowChanged. Tests open and close windows directly or
 * feed Escape through a scripted input source and step the world.
 */
#include "ui/window_manager.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/input.h"
#include "engine/core/prefab.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "ui/window.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class MenuState : public Core::State::AppState {
public:
    const char* Name() const override { return "MenuState"; }
};

class MapWindow : public Window {};
class SearchWindow : public Window {};

class WindowManagerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Debug::SetEcho(false);
        source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
        World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        // The state has to be current before the menu is built: the manager is expected in this
        // state's registry without a single frame having run.
        Core::State::AppStateController::I()->ChangeState(std::make_unique<MenuState>());

        // The builder fills the fixture's pointers, so manager, map and search stay null until the
        // menu has been instantiated.
        Prefab menu("Menu", [this](GameObject& root) {
            manager = &root.AddComponent<WindowManager>();
            map = &MakeWindow<MapWindow>(root, "Map");
            search = &MakeWindow<SearchWindow>(root, "Search");
            // The order counts: a lookup by the base type Window returns the first match, which is
            // map.
            manager->windows = {Ref<Window>(map), Ref<Window>(search)};
        });
        World::Instantiate(menu);
        manager->WindowChanged.Subscribe([this](Window* w) { changes.push_back(w); });
    }
    void TearDown() override {
        GameFixture::TearDown();
        Debug::SetEcho(true);
    }
    template <typename T>
    static T& MakeWindow(GameObject& parent, const char* name) {
        GameObject& go = World::CreateGameObject(name);
        go.transform().SetParent(&parent.transform(), false);
        // Switched off before the component is added, so a window starts closed and an active
        // object later shows that it was opened.
        go.SetActive(false);
        return go.AddComponent<T>();
    }

    std::shared_ptr<ScriptedInputSource> source;
    WindowManager* manager = nullptr;
    Window* map = nullptr;
    Window* search = nullptr;
    // Holds the notifications in order; a null entry means that no window is current.
    std::vector<Window*> changes;
};

}  // namespace

TEST_F(WindowManagerTest, RegistersInTheStateAndManagesItsWindows) {
    auto& registry = Core::State::AppStateController::I()->CurrentState()->GetManagerHolder();
    EXPECT_EQ(registry.GetManager<WindowManager>(), manager);
    EXPECT_EQ(map->relatedWindowManager.Get(), manager);
    EXPECT_EQ(search->relatedWindowManager.Get(), manager);
    EXPECT_TRUE(manager->CanQuitWindowWithBackButton());
    EXPECT_EQ(manager->GetWindow<SearchWindow>(), search);
    EXPECT_EQ(manager->GetWindow<Window>(), map);
}

TEST_F(WindowManagerTest, OpeningBWhileAIsOpenClosesAFirst) {
    map->Open();
    EXPECT_TRUE(map->gameObject().activeSelf());
    // Drops the entry from opening map, leaving only the switch: null for the closing of map, then
    // search.
    changes.clear();
    search->Open();
    EXPECT_EQ(changes, (std::vector<Window*>{nullptr, search}));
    EXPECT_FALSE(map->gameObject().activeSelf());
    EXPECT_TRUE(search->gameObject().activeSelf());
    EXPECT_EQ(manager->CurrentWindow(), search);
}

TEST_F(WindowManagerTest, ClosingAWindowThatIsNotCurrentStillClearsCurrent) {
    search->Open();
    // The current window and the active objects are separate state. Closing map, which was never
    // opened, clears the current window, yet the object of search stays active.
    map->Close();
    EXPECT_EQ(manager->CurrentWindow(), nullptr);
    EXPECT_EQ(changes, (std::vector<Window*>{search, nullptr}));
    EXPECT_TRUE(search->gameObject().activeSelf());
}

TEST_F(WindowManagerTest, BackKeyClosesTheOpenWindowOnlyWhenAllowed) {
    map->Open();
    manager->SetCanQuitWindowWithBackButton(false);
    source->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(manager->CurrentWindow(), map);
    EXPECT_TRUE(map->gameObject().activeSelf());

    // The same key press and frame count are repeated with the flag on, so the flag alone explains
    // the different outcome.
    manager->SetCanQuitWindowWithBackButton(true);
    source->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_EQ(manager->CurrentWindow(), nullptr);
    EXPECT_FALSE(map->gameObject().activeSelf());

    // With nothing open, Escape must not send even a second null notification.
    changes.clear();
    source->KeyPress(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(changes.empty());
}

TEST_F(WindowManagerTest, WindowWithoutManagerDoesNotOpen) {
    // This window is never put in the manager's list, so it has no related manager to open it.
    GameObject& go = World::CreateGameObject("Stray");
    go.SetActive(false);
    Window& stray = go.AddComponent<Window>();
    LogCapture capture;
    stray.Open();
    EXPECT_TRUE(capture.HasError("Window 'Stray': opened without a window manager"));
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(changes.empty());
}

TEST_F(WindowManagerTest, DestroyedWindowReadsAsNone) {
    map->Open();
    // The object is gone at once, so map must not be dereferenced after this; the test goes on
    // only through the manager and search.
    World::DestroyImmediate(&map->gameObject());
    EXPECT_EQ(manager->CurrentWindow(), nullptr);
    EXPECT_EQ(manager->GetWindow<MapWindow>(), nullptr);
    search->Open();
    EXPECT_EQ(changes.back(), search);
}
