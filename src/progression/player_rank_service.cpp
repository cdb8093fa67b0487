#include "progression/player_rank_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "analytics/analytics_service.h"
#include "core/pref_keys.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Services {

namespace {
// A missing key is a first start and is created with 0. A key that holds text instead of a
// number reads as 0 too, but is reported; it is replaced only by the next stored score.
int ReadOrCreate(std::string_view key) {
    if (!Engine::PlayerPrefs::HasKey(key)) {
        Engine::PlayerPrefs::SetInt(key, 0);
        return 0;
    }
    constexpr int kProbe = std::numeric_limits<int>::min();
    const int value = Engine::PlayerPrefs::GetInt(key, kProbe);
    if (value == kProbe && Engine::PlayerPrefs::GetInt(key, 0) == 0) {
        Engine::Debug::LogError("PlayerRankService: preference key \"{}\" holds text \"{}\", not a score; read as 0",
                                key, Engine::PlayerPrefs::GetString(key));
        return 0;
    }
    return value;
}
}  // namespace

PlayerRankService::PlayerRankService()
    : playerMaxScore(ReadOrCreate(Core::PrefKeys::PlayerMaxScore)),
      playerScore(ReadOrCreate(Core::PrefKeys::PlayerScore)) {}

void PlayerRankService::AddScore(int delta) {
    // Widened so that a huge delta saturates instead of overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(playerScore) + delta;
    playerScore = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
    if (playerScore > playerMaxScore) {
        playerMaxScore = playerScore;
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerMaxScore, playerMaxScore);
        AnalyticsService::SendEvent("PVP_rating_" + std::to_string(playerMaxScore));
    }
    Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerScore, playerScore);
}

}  // namespace Torvane::Services
