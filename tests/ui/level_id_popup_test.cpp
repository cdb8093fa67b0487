/*
 * Checks the popup that shows a level number as one or two digit sprites, fades out and then
 * closes itself, and the warleader window, which turns transparent but stays active. SetUp builds
 * the popup by hand from bare objects, so a digit can be read back by the name of its sprite. The
 * fade test moves time on in quarter-second steps and compares alpha and the active flag at chosen
 * moments.
 */
#include "ui/level_id_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "support/game_fixture.h"
#include "ui/warleader_window.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class LevelIdPopupTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject& object = World::CreateGameObject("LevelIdPopup");
        group = &object.AddComponent<CanvasGroup>();
        popup = &object.AddComponent<UI::LevelIdPopup>();
        for (int digit = 0; digit < 10; ++digit) {
            const std::string name = "Digit" + std::to_string(digit);
            // The registry may already hold these sprites from an earlier test, so a name is
            // registered just when it is absent.
            if (!SpriteRegistry::Contains(name)) SpriteRegistry::Register(Sprite{name});
            popup->digitIcons[static_cast<std::size_t>(digit)] = name;
        }
        popup->firstDigitImage = &Digit(object, "First");
        popup->secondDigitImage = &Digit(object, "Second");
        popup->canvasGroup = group;
        // The popup starts inactive, so the tests can tell that Show itself activates it.
        object.SetActive(false);
    }

    static Image& Digit(GameObject& parent, const char* name) {
        GameObject& object = World::CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        object.SetActive(false);
        return object.AddComponent<Image>();
    }

    // An inactive digit counts as hidden even if it still holds the sprite of an earlier number.
    static std::string Shown(const Ref<Image>& image) {
        return image->gameObject().activeSelf() && image->sprite ? image->sprite->name : "hidden";
    }

    CanvasGroup* group = nullptr;
    UI::LevelIdPopup* popup = nullptr;
};

}  // namespace

TEST_F(LevelIdPopupTest, TwoDigitsAboveNineOneBelow) {
    popup->SetLevelLabel(12);
    EXPECT_EQ(Shown(popup->firstDigitImage), "Digit1");
    EXPECT_EQ(Shown(popup->secondDigitImage), "Digit2");
    // Going from 12 to 7 has to hide the second image, which the previous call switched on.
    popup->SetLevelLabel(7);
    EXPECT_EQ(Shown(popup->firstDigitImage), "Digit7");
    EXPECT_EQ(Shown(popup->secondDigitImage), "hidden");
    popup->SetLevelLabel(20);
    EXPECT_EQ(Shown(popup->firstDigitImage), "Digit2");
    EXPECT_EQ(Shown(popup->secondDigitImage), "Digit0");
}

TEST_F(LevelIdPopupTest, FadesOverThreeSecondsAndClosesAfterFive) {
    popup->SetLevelLabel(3);
    popup->Show();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Six steps of 0.25 s make 1.5 s, half of the three-second fade, hence alpha 0.5.
    Step(6, 0.25f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Step(6, 0.25f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    // Twelve steps, or 3 s, have passed; nine more reach 5.25 s, just beyond the close at five.
    Step(9, 0.25f);
    EXPECT_FALSE(popup->gameObject().activeSelf());

    popup->Show();  // shown again: at full alpha, closed five seconds later
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Nineteen steps are 4.75 s, still open; two more reach 5.25 s. A timer carried over from the
    // first showing would close it too early.
    Step(19, 0.25f);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Step(2, 0.25f);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

using WarleaderWindowTest = Testing::GameFixture;

TEST_F(WarleaderWindowTest, FadesInAndOutAndStaysActive) {
    GameObject& object = World::CreateGameObject("WarleaderWindow");
    auto& group = object.AddComponent<CanvasGroup>();
    auto& window = object.AddComponent<WarleaderWindow>();
    window.canvasGroup = &group;
    // The handlers are called directly and no Step follows, so alpha and both input flags must be
    // final when each call returns.
    window.OnWindowOpen();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts());
    EXPECT_TRUE(group.interactable());
    window.OnWindowClose();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_FALSE(group.interactable());
    EXPECT_TRUE(object.activeSelf());
}
