#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_name.h"
#include "data/building_type.h"
#include "data/race.h"
#include "data/unit_type.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "match/i_awards_panel.h"
#include "progression/award_data.h"

namespace Torvane::Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Awards {
struct AwardsViewConfig;
struct AwardViewConfig;
}  // namespace Torvane::Awards

namespace Torvane::UI {

/// The after-match award sequence, one screen per tap: victory or defeat, each unlocked
/// building, each unlocked unit, the warleader's experience bar and level, each level-up
/// award, each special unlock; then OnFinish.
///
/// A match controller builds the view model, calls Init, subscribes to OnFinish, calls
/// Show, and on OnFinish unsubscribes and calls Close. A widget left unset is reported
/// once and that part of the screen is skipped.
class AwardsPanel : public Engine::Behaviour, public IAwardsPanel {
public:
    /// The name and icon sprite of a rewarded building or unit, from its configuration.
    struct RewardView {
        std::string name;
        std::string icon;
    };
    /// Finds the configuration of a rewarded building or unit; nothing when there is none.
    using BuildingConfigLookup = std::function<std::optional<RewardView>(Config::BuildingType)>;
    using UnitConfigLookup = std::function<std::optional<RewardView>(Data::UnitType)>;

    static constexpr int kShowDelayMs = 1000;                                   // victory alone, before the first screen
    static constexpr std::string_view kUnlockedSuffix = "<color=#cefdab> unlocked!</color>";

    Engine::Event<> OnFinish;
    Engine::Event<>& Finished() override { return OnFinish; }

    Engine::Color kingdomColor = Engine::Color::white();
    Engine::Color immortalsColor = Engine::Color::white();
    Engine::Ref<Engine::Image> warleaderIcon;
    Engine::Ref<Engine::Image> lightImage;
    Engine::Ref<Engine::Image> awardIcon;
    Engine::Ref<Engine::Image> victoryImage;
    Engine::Ref<Engine::Image> defeatImage;
    Engine::Ref<Engine::Image> progressBarImage;  // the bar's fill
    Engine::Ref<Engine::Image> newLevelLabel;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> experienceLabel;
    Engine::Ref<Engine::Text> warleaderLevelLabel;
    float awardsSequenceDelay = 0.0f;               // not read
    Engine::Ref<Engine::Animator> avatarAnimator;   // its object is hidden by Close
    Engine::Ref<Engine::GameObject> progressBar;    // the whole bar, shown and hidden
    Engine::Ref<Engine::Animator> awardIconAnimator;  // not read
    Engine::Ref<Engine::Animator> awardAnimator;      // not read
    std::shared_ptr<const Awards::AwardsViewConfig> awardsViewConfig;
    AudioName rewardSound = AudioName::BookResearched;  // played through the global audio manager
    /// The game context's building and unit configurations, set by whoever wires the panel.
    BuildingConfigLookup findBuildingConfig;
    UnitConfigLookup findUnitConfig;

    /// Not started; keeps the view model, shows the avatar in warleaderIcon, hides awardIcon.
    /// The screen indices start again from 0.
    void Init(ViewModel model) override;
    /// Activates the panel with the victory or defeat image; after kShowDelayMs of real time
    /// lights the race's colour, shows the first screen and starts taking taps.
    void Show() override;
    /// Shows the next screen, or ends the sequence and raises OnFinish after the last one.
    /// Throws std::invalid_argument (AwardsViewConfig::kMissingMessage) when an award has
    /// no view configuration; the sequence has moved past that award by then.
    void NextStep();
    /// Hides the avatar, the progress bar and the panel.
    void Close() override;

    void Update() override;

    const ViewModel& viewModel() const { return model; }
    bool IsSequenceStarted() const { return sequenceStarted; }
    /// The experience bar is filling (the warleader level screen is up and not done).
    bool IsShowingWarleaderExperience() const { return showingWarleaderExperience; }
    bool IsExperienceBoosted() const { return boostExperienceAnim; }

    /// The award's text: `Message` formatted with `Value` when it is not 0, else with
    /// FloatAwardText(`FloatValue`) when that is not 0, else `Message` as written.
    static std::string AwardText(const Awards::AwardViewConfig& view, const Warleaders::AwardData& award);
    /// "i.d": the whole part and the first decimal, both cut, not rounded (0.25 reads "0.2").
    static std::string FloatAwardText(float value);
    /// "Knight lvl 2" plus kUnlockedSuffix for Knight2.
    static std::string UnitRewardText(Data::UnitType type);

private:
    void ShowBuildingReward(Config::BuildingType type);
    void ShowUnitReward(Data::UnitType type);
    void ShowWarleaderLevel();
    void ShowAward(const Warleaders::AwardData& award, bool levelUpAward);
    Engine::Routine FillExperience();
    Engine::Task ShowAfterDelay();
    void SetAwardIcon(const std::string& spriteName, float scale);
    void PlayRewardSound();
    void SetText(const Engine::Ref<Engine::Text>& label, const char* field, std::string_view value);
    void SetShown(const Engine::Ref<Engine::Image>& image, const char* field, bool shown);
    void SetShown(const Engine::Ref<Engine::Text>& label, const char* field, bool shown);
    void SetShown(const Engine::Ref<Engine::GameObject>& object, const char* field, bool shown);
    void ReportMissing(const char* what);
    static bool PrimaryPointerWentDown();

    ViewModel model;
    bool sequenceStarted = false;
    bool newLevelLabelShowed = false;
    std::size_t warleaderRewardsIndex = 0;
    std::size_t buildingRewardIndex = 0;
    std::size_t unitRewardIndex = 0;
    std::size_t rewardIndex = 0;
    bool showingWarleaderExperience = false;
    bool boostExperienceAnim = false;
    Engine::TaskHandle showTask;
    std::vector<std::string> reportedMissing;
};

}  // namespace Torvane::UI
