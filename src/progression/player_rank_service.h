#pragma once

namespace Torvane::Services {

/// The duel rating: a score that moves by each duel's delta and never drops below 0, and
/// the highest score reached. Both live in the preference store ("PlayerScore",
/// "PlayerMaxScore"); instances share nothing but the stored values.
class PlayerRankService {
public:
    /// The highest rating kept: 40,000 straight wins. A stored number outside 0 to this (an
    /// edited or damaged store) is clamped when read, so nothing downstream overflows.
    static constexpr int kMaxScore = 1'000'000;

    /// Reads both scores, clamped to 0 to kMaxScore; a missing key is stored as 0.
    PlayerRankService();

    int GetPlayerScore() const { return playerScore; }
    int GetPlayerMaxScore() const { return playerMaxScore; }

    /// Adds `delta` (the duel uses +25 and -25), not going below 0 nor above kMaxScore. A new highest score is
    /// stored and reported as the analytics event "PVP_rating_" + score; then the score is
    /// stored.
    void AddScore(int delta);

private:
    int playerMaxScore = 0;
    int playerScore = 0;
};

}  // namespace Torvane::Services
