/*
 * Brings a duel up to the point where frames can be run, on top of the clean state that
 * GameFixture leaves. Seed, screen size, services, scenes and prefabs are put in place first, and
 * the launcher scene is requested last.
 */
#pragma once

#include <filesystem>

#include "analytics/analytics_log.h"
#include "content/prefabs/battle_prefabs.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/scenes.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "match/game_assets.h"
#include "match/match_services.h"
#include "progression/progression_services.h"
#include "support/game_fixture.h"
#include "support/paths.h"

namespace Torvane::Testing {

/// A duel in this process, launched as `torvane --start duel --autoplay --seed N` launches it
/// before its first frame; `Step` plays it.
class DuelFixture : public GameFixture {
protected:
    void LaunchDuel(int seed, Race race, int width, int height, const std::filesystem::path& report) {
        // Seeding comes first, so that random numbers drawn during the setup below come from the
        // caller's seed too.
        Engine::Random::InitState(seed);
        Engine::Screen::SetResolution(width, height);
        InstallAnalytics();
        GameAssets::Load(SourceDir() / "assets");
        Services::InstallProgressionServices();
        InstallMatchServices();
        Content::RegisterScenes();
        Content::RegisterBattlePrefabs();
        Content::DuelOptions duel;
        duel.race = race;
        duel.autoplay = true;
        duel.reportPath = report.string();
        // The options are handed over before the launcher scene is requested.
        Content::DuelLauncher::SetOptions(std::move(duel));
        // The load is asynchronous; the caller's Step runs the frames that follow.
        Engine::SceneManager::LoadSceneAsync(Content::DuelLauncher::kSceneName);
    }
};

}  // namespace Torvane::Testing
