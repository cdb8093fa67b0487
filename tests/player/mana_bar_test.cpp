/*
 * Checks how the mana bar draws the user's mana and how it turns red after a failed spell. The
 * set-up chains stats to controller to bar, so a test changes the stats, steps a frame and reads
 * the fill, while a failure reaches the bar through the stats and swaps both sprites at once. Each
 * failure raises a counter, and the timing tests rely on each failure having its own second before
 * the normal look may return.
 */
#include "player/mana_bar.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "player/player_controller.h"
#include "player/player_fixture.h"
#include "player/player_stats.h"

using namespace Torvane;

namespace {

// The look checks compare sprite pointers, so each call has to produce a separate object; the name
// plays no part in them.
std::shared_ptr<const Engine::Sprite> MakeSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    return sprite;
}

class ManaBarTest : public Testing::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::GameObject& side = Engine::World::CreateGameObject("UserController");
        stats = &side.AddComponent<PlayerStats>();
        stats->notEnoghText = NotEnoughTextPrefab();
        stats->gameUIHolder = holder;
        // The stats get their mana and cap before the bar is created, so the bar's first frame
        // already has a cap to divide by.
        stats->Init(Stats(kUserStartGold));
        side.AddComponent<PlayerController>().playerStats = stats;

        Engine::GameObject& barObject = Engine::World::CreateGameObject("ManaBar");
        barObject.transform().SetParent(holder, false);
        base = &barObject.AddComponent<Engine::Image>();
        Engine::GameObject& fillObject = Engine::World::CreateGameObject("Fill");
        fillObject.transform().SetParent(&barObject.transform(), false);
        fill = &fillObject.AddComponent<Engine::Image>();
        fill->type = Engine::ImageType::Filled;
        bar = &barObject.AddComponent<ManaBar>();
        bar->progressBar = fill;
        bar->manaBase = base;
        bar->playerController = side.GetComponent<PlayerController>();
        // Order matters: index 0 is the normal look and index 1 the red one, in both lists.
        bar->barSprites = {blueBar, redBar};
        bar->baseSprites = {blueBase, redBase};
        Step();  // the bar listens from its first frame on
    }

    // Both images must have changed; a bar with only one of them swapped counts as neither red nor
    // normal.
    bool LooksRed() const { return fill->sprite == redBar && base->sprite == redBase; }
    bool LooksNormal() const { return fill->sprite == blueBar && base->sprite == blueBase; }

    std::shared_ptr<const Engine::Sprite> blueBar = MakeSprite("ManaBar"), redBar = MakeSprite("ManaBarRed");
    std::shared_ptr<const Engine::Sprite> blueBase = MakeSprite("ManaBase"), redBase = MakeSprite("ManaBaseRed");
    PlayerStats* stats = nullptr;
    ManaBar* bar = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Image* base = nullptr;
};

}  // namespace

TEST_F(ManaBarTest, FillShowsWholePointsOnly) {
    // With regeneration on, the step would add mana and could lift 9.9 over the next whole point
    // before the fill is read.
    stats->manaRestore = 0.0f;
    struct Case {
        float mana;
        float fill;
    };
    // The fill is whole points over the cap of 10: 9.9 counts as 9 and gives 0.9, 0.5 counts as 0,
    // and 15 is held at a full bar.
    for (const Case c : {Case{9.9f, 0.9f}, Case{10.0f, 1.0f}, Case{0.5f, 0.0f}, Case{15.0f, 1.0f}}) {
        stats->mana = c.mana;
        Step();
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.mana;
    }
}

TEST_F(ManaBarTest, SpellOneFractionShortShowsNineAndTurnsTheBarRed) {
    stats->manaRestore = 0.0f;
    stats->mana = 9.9f;
    Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
    EXPECT_FALSE(stats->TryConsumeMana(10));
    EXPECT_TRUE(LooksRed());
    ASSERT_EQ(All<NotEnoghText>().size(), 1u);
    EXPECT_EQ(All<NotEnoghText>()[0]->text->text(), "Not enogh mana!");
    EXPECT_EQ(bar->numerOfBadClicks, 1);
}

TEST_F(ManaBarTest, NormalLookReturnsASecondAfterOneFailure) {
    stats->NotEnoughMana();
    // 19 steps are 0.95 s, inside the second; two more make 1.05 s and end it.
    Step(19, 0.05f);
    EXPECT_TRUE(LooksRed());
    Step(2, 0.05f);
    EXPECT_TRUE(LooksNormal());
    // The count is kept when the normal look returns.
    EXPECT_EQ(bar->numerOfBadClicks, 1);
}

TEST_F(ManaBarTest, SecondFailureKeepsItRedUntilItsOwnSecondIsOver) {
    stats->NotEnoughMana();
    Step(10, 0.05f);
    stats->NotEnoughMana();
    EXPECT_EQ(bar->numerOfBadClicks, 2);
    Step(14, 0.05f);  // 1.2 s after the first failure
    EXPECT_TRUE(LooksRed());
    // The first failure's second ended at 1.0 s and took the count from 2 to 1. The second failure
    // came at 0.5 s, so the red look lasts until 1.5 s.
    EXPECT_EQ(bar->numerOfBadClicks, 1);
    Step(8, 0.05f);  // 1.6 s
    EXPECT_TRUE(LooksNormal());
}

TEST_F(ManaBarTest, NoCapYetMeansAnEmptyBar) {
    stats->Init(Warleaders::WarleaderStats{});
    Step();
    // Without a cap there is nothing to divide by, and the bar has to show a plain zero.
    EXPECT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(ManaBarTest, MissingControllerIsReported) {
    Engine::GameObject& other = Engine::World::CreateGameObject("LooseBar");
    // This bar gets neither a controller nor images or sprites, so the step has to report the
    // first and SetBadMana has to cope without the rest.
    ManaBar& loose = other.AddComponent<ManaBar>();
    Engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.HasError("playerController"));
    loose.SetBadMana();  // still safe without images
    EXPECT_EQ(loose.numerOfBadClicks, 1);
}
