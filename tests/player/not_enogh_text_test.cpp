/*
 * Follows one floating message through its life: shown under a parent, rising, waiting, fading and
 * then hidden. Init starts the whole cycle and may be called again at any moment, which restarts
 * it. The custom flag decides the end: an ordinary message goes back to the pool, a custom one is
 * merely hidden because its owner keeps it.
 */
#include "player/not_enogh_text.h"

#include <gtest/gtest.h>

#include "core/pool.h"
#include "player/player_fixture.h"

using namespace Torvane;

namespace {

class NotEnoghTextTest : public Testing::PlayerFixture {
protected:
    // Rises at 100 units and fades at 4 alpha per second, faster than the fixture's defaults, so a
    // full fade takes 0.25 s.
    NotEnoghText& Create(bool custom) {
        Engine::GameObject& object = Engine::World::Instantiate(NotEnoughTextPrefab(100.0f, 4.0f));
        NotEnoghText& message = *object.GetComponent<NotEnoghText>();
        message.custom = custom;
        return message;
    }
    // The cast is to a reference, so a message without a RectTransform throws std::bad_cast here
    // instead of passing a null along.
    static Engine::RectTransform& Rect(NotEnoghText& message) {
        return dynamic_cast<Engine::RectTransform&>(message.transform());
    }
};

}  // namespace

TEST_F(NotEnoghTextTest, ShowsAtTheParentsOriginAndRises) {
    NotEnoghText& message = Create(false);
    // The message is moved away and hidden beforehand, so the checks below can pass only if Init
    // resets the position and activates the object.
    Rect(message).anchoredPosition = {30.0f, -80.0f};
    message.gameObject().SetActive(false);
    message.Init("Not enough gold!", *holder, 1.0f);
    EXPECT_TRUE(message.gameObject().activeSelf());
    EXPECT_EQ(message.transform().parent(), holder);
    EXPECT_EQ(message.text->text(), "Not enough gold!");
    EXPECT_EQ(message.text->color.a, 1.0f);
    EXPECT_EQ(Rect(message).anchoredPosition.x, 0.0f);
    EXPECT_EQ(Rect(message).anchoredPosition.y, 0.0f);
    Step(5, 0.1f);
    // Five steps of 0.1 s at 100 units per second give 50. The one-second wait is not over, so the
    // alpha is still full.
    EXPECT_NEAR(Rect(message).anchoredPosition.y, 50.0f, 1e-3f);
    EXPECT_EQ(message.text->color.a, 1.0f);
}

TEST_F(NotEnoghTextTest, FadesAfterItsDurationThenGoesToThePool) {
    NotEnoghText& message = Create(false);
    message.Init("Not enough mana!", *holder, 0.5f);
    Step(6, 0.1f);  // the wait is over; fading at 4 alpha per second
    const float fading = message.text->color.a;
    EXPECT_LT(fading, 1.0f);
    EXPECT_GT(fading, 0.0f);
    Step(4, 0.1f);
    EXPECT_FALSE(message.gameObject().activeSelf());
    // Taking the message out of the pool and comparing addresses shows that this very object was
    // returned.
    EXPECT_EQ(Core::Pool::I().Get<NotEnoghText>(), &message);
}

TEST_F(NotEnoghTextTest, CustomMessageIsHiddenButNotPooled) {
    NotEnoghText& message = Create(true);
    message.Init("Hold to cast", *holder, 0.2f);
    Step(10, 0.1f);
    EXPECT_FALSE(message.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<NotEnoghText>(), 0u);
}

TEST_F(NotEnoghTextTest, ShownAgainWhileOnScreenStartsOver) {
    NotEnoghText& message = Create(true);
    message.Init("first", *holder, 0.5f);
    Step(7, 0.1f);
    // At 0.7 s the first showing is already fading. The restart gives a fresh 0.5 s wait, so 0.4 s
    // later the alpha must still be 1; a leftover fade would have lowered it.
    message.Init("second", *holder, 0.5f);
    Step(4, 0.1f);  // the first showing's fade would be over by now
    EXPECT_TRUE(message.gameObject().activeSelf());
    EXPECT_EQ(message.text->color.a, 1.0f);
    EXPECT_EQ(message.text->text(), "second");
}
