/*
 * Feeds hand-built SDL events into an SdlInputSource and reads the outcome through the engine's
 * Input. Events gather between frames and take effect at the next Step, so the tests alternate
 * Feed and Step and check one frame at a time. They cover keys, mouse position and buttons, the
 * mouse standing in for a finger, real fingers and loss of focus.
 */
#include "frontend/sdl_input_source.h"

#include <SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "support/engine_fixture.h"

namespace Torvane::Frontend {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// `which` names the device; the default 0 is an ordinary mouse, while SDL_TOUCH_MOUSEID marks
// events SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left corner, unlike
// the mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputSourceTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        source = std::make_shared<SdlInputSource>();
        source->SetWindowSize(640, 360, 640, 360);
        Input::SetSource(source);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Clears a quit request, such as the one the Escape test raises, before the next test.
        Engine::Application::Reset();
    }
    void Feed(const SDL_Event& e) { source->HandleEvent(e); }

    std::shared_ptr<SdlInputSource> source;
};

TEST(SdlInputSourceKeys, MapsTheKeysTheGameKnows) {
    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},            {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_F1, KeyCode::F1},          {SDLK_F12, KeyCode::F12},
        {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_CAPSLOCK, KeyCode::None}, {SDLK_F13, KeyCode::None},
    };
    for (const auto& c : cases) EXPECT_EQ(SdlInputSource::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// GetKeyDown holds for one frame, while GetKey stays true until the release.
TEST_F(SdlInputSourceTest, KeyDownHeldUp) {
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Feed(Key(SDL_KEYUP, SDLK_SPACE));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// The release is held back a frame when it arrives together with its press, for otherwise the
// press could go unseen: Began on the first Step, Ended on the second, gone on the third.
TEST_F(SdlInputSourceTest, PressAndReleaseBetweenFramesStillShowsForOneFrame) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50));
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Input counts y upwards from the bottom row. In the double-density case x is 10 * 2 = 20 and y is
// (359 - 10) * 2 = 698, which matches flipping in window units and then scaling; the other order
// would give 719 - 20 = 699.
TEST_F(SdlInputSourceTest, MousePositionIsInPixelsFromTheBottomLeft) {
    const struct {
        int window, drawable, x, y;
        Vector2 expected;
    } cases[] = {
        {1, 1, 0, 0, {0, 359}},       // top-left corner is the top pixel row
        {1, 1, 639, 359, {639, 0}},   // bottom-right corner
        {1, 2, 10, 10, {20, 698}},    // a high-density screen: twice the pixels
    };
    for (const auto& c : cases) {
        source->SetWindowSize(640, 360, 640 * c.drawable, 360 * c.drawable);
        Feed(MouseMotion(c.x, c.y));
        Step();
        EXPECT_EQ(Input::mousePosition(), c.expected) << c.x << "," << c.y << " at scale " << c.drawable;
    }
}

TEST_F(SdlInputSourceTest, MouseDragIsAlsoTouchZero) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Feed(MouseMotion(130, 90));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Window y fell from 100 to 90, which is upwards on screen, so the delta's y is +10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 10));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 90));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The right button is no finger.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 130, 90));
    Step(2);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL finger ids are arbitrary, so a finger is given the lowest free small id.
TEST_F(SdlInputSourceTest, FingersGetSmallIdsPhasesAndDeltas) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Fractions map onto the pixel ranges 0 to 639 and 0 to 359: 0.5 gives 319.5 and 179.5, and a
    // y of 1.0 gives 0 at the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(319.5f, 179.5f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(0, 0));

    Feed(Finger(SDL_FINGERMOTION, 9001, 0.6f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 42, 0.0f, 1.0f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 63.9f, 1e-3f);
    // The lifted finger still fills its slot for this frame; its id is free from the next one.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // A finger landing now takes the freed id 1; the first keeps 0.
    Feed(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, MouseMakesNoTouchWhileFingersAreDown) {
    Feed(Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.2 * 639 = 127.8 is the finger; the mouse at 400 still presses its button but adds no
    // touch.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 127.8f, 1e-3f);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

// SDL can send mouse events of its own for a touch; taking them would count the same finger twice.
// HandleEvent is called directly for its return value.
TEST_F(SdlInputSourceTest, MouseEventsMadeFromTouchesAreIgnored) {
    EXPECT_FALSE(source->HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source->HandleEvent(MouseMotion(10, 10, SDL_TOUCH_MOUSEID)));
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

// ReleaseAll ends keys through the usual GetKeyUp frame, but marks fingers Canceled, so that
// losing focus is not taken for a finger being lifted.
TEST_F(SdlInputSourceTest, FocusLossLetsGoOfKeysAndCancelsFingers) {
    Feed(Key(SDL_KEYDOWN, SDLK_w));
    Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    Step();
    source->ReleaseAll();
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The finger's late release changes nothing.
    Feed(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputSourceTest, EscapeIsTheBackKey) {
    Input::SetBackButtonLeavesApp(true);
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Step();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

// Three more fingers land than fit. The release fed later belongs to the second of those, so it
// must not free a tracked finger's slot.
TEST_F(SdlInputSourceTest, MoreFingersThanInputHoldsAreDropped) {
    for (int i = 0; i < Input::kMaxTouches + 3; ++i)
        Feed(Finger(SDL_FINGERDOWN, 100 + i, 0.05f * static_cast<float>(i), 0.5f));
    Step();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    Feed(Finger(SDL_FINGERUP, 100 + Input::kMaxTouches + 1, 0, 0));  // never tracked
    Step();
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
}

}  // namespace
}  // namespace Torvane::Frontend
