/*
 * Checks the opening and closing of a popup and the one-shot nature of its OnOpen and OnClosed
 * handlers. Show activates the object before raising OnOpen, Close deactivates it before raising
 * OnClosed, and each event drops its handlers once raised.
 */
#include "core/popup.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {
class PopupTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& go = World::CreateGameObject("ExitPopup");
        // Starts hidden, so that Show has a real change to make and the activity checks mean
        // something.
        go.SetActive(false);
        popup = &go.AddComponent<UI::Popup>();
    }
    UI::Popup* popup = nullptr;
};
}  // namespace

TEST_F(PopupTest, ShowActivatesThenRaisesOnOpen) {
    bool activeWhenRaised = false;
    popup->OnOpen.Subscribe([&] { activeWhenRaised = popup->gameObject().activeSelf(); });
    popup->Show();
    EXPECT_TRUE(activeWhenRaised);
}

TEST_F(PopupTest, ClosedHandlerAddedBeforeShowRunsOnceAtTheNextClose) {
    int closed = 0;
    int opened = 0;
    bool inactiveWhenRaised = false;
    popup->OnClosed.Subscribe([&] {
        ++closed;
        inactiveWhenRaised = !popup->gameObject().activeSelf();
    });
    popup->OnOpen.Subscribe([&] { ++opened; });
    popup->Show();
    popup->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(inactiveWhenRaised);
    popup->Show();
    popup->Close();
    // The second round finds no handlers, so both counters stay at 1.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popup->OnClosed.Empty());
    EXPECT_TRUE(popup->OnOpen.Empty());
}

TEST_F(PopupTest, HandlerThatShowsAgainKeepsItsNewSubscription) {
    // A tutorial chain: the next message reuses the popup from the closing handler.
    int secondClosed = 0;
    popup->Show();
    // This handler reopens the popup while it is closing and subscribes again. The old handlers
    // must therefore be detached before they run; emptying the list afterwards would also throw
    // away the new subscription.
    popup->OnClosed.Subscribe([&] {
        popup->Show();
        popup->OnClosed.Subscribe([&] { ++secondClosed; });
    });
    popup->Close();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->Close();
    EXPECT_EQ(secondClosed, 1);
}
