/*
 * Checks that settings survive a save and a reopened store, and that one bad stored value costs
 * only that setting. The second test writes through PlayerPrefs directly, bypassing Save, to plant
 * values that loading has to refuse.
 */
#include "core/game_settings.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Core::GameSettings;
using Engine::PlayerPrefs;

namespace {

class GameSettingsTest : public Testing::StorageFixture {};

TEST_F(GameSettingsTest, AFirstStartReadsTheDefaultsAndSavedValuesComeBackAfterARestart) {
    EXPECT_EQ(GameSettings::Load(), GameSettings{});
    GameSettings chosen;
    chosen.musicVolume = 35;
    chosen.soundVolume = 0;
    chosen.uiScale = 150;
    chosen.colourSafeSides = true;
    chosen.showFrameStats = true;
    ASSERT_TRUE(chosen.Save());
    PlayerPrefs::Close();  // as a new run opens the store again
    EXPECT_EQ(GameSettings::Load(), chosen);
}

TEST_F(GameSettingsTest, ACorruptValueFallsBackToItsDefaultWithALogLineAndLeavesTheOthers) {
    struct Case {
        std::string_view key;
        int stored;  // ignored when `text` is set
        const char* text;
    };
    // Each row plants one bad value: a number outside the accepted range, such as 101 for the
    // music volume, a 2 where a flag is stored, or text under a key read as a number.
    const Case cases[] = {
        {GameSettings::kMusicVolumeKey, 101, nullptr}, {GameSettings::kSoundVolumeKey, -1, nullptr},
        {GameSettings::kUiScaleKey, 74, nullptr},      {GameSettings::kUiScaleKey, 0, "big"},
        {GameSettings::kColourSafeKey, 2, nullptr},    {GameSettings::kFrameStatsKey, 0, "yes"},
    };
    for (const Case& c : cases) {
        // Without this, the bad value from the previous row would still be there and spoil the
        // comparison.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(GameSettings::kMusicVolumeKey, 20);  // a good neighbour keeps its value
        if (c.text)
            PlayerPrefs::SetString(c.key, c.text);
        else
            PlayerPrefs::SetInt(c.key, c.stored);
        Engine::LogCapture log;
        const GameSettings read = GameSettings::Load();
        EXPECT_TRUE(log.HasError(std::string(c.key))) << c.key;
        GameSettings expected;
        // In the music row the bad value has overwritten the 20, so the default is expected there.
        if (c.key != GameSettings::kMusicVolumeKey) expected.musicVolume = 20;
        EXPECT_EQ(read, expected) << c.key;
    }
}

}  // namespace
