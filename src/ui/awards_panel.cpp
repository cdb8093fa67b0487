/*
 * Plays the end-of-match rewards as a sequence of steps, moved on by presses. Init stores the
 * model and rewinds the sequence, and must come before Show, which reads the model and starts a
 * delayed task for the first step. From then on Update turns each press into NextStep, except that
 * the first press during the experience count only speeds it up. NextStep goes through buildings,
 * units, the warleader's level, level-up awards and other awards, then invokes OnFinish. Editor
 * references that are not set are logged and skipped.
 */
#include "ui/awards_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "core/manager_lookup.h"
#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"
#include "engine/storage/xml_serializer.h"
#include "progression/awards_view_config.h"

namespace Torvane::UI {

namespace {

// A value without a registered name is given as its number, so log and label always have something
// to show.
std::string BuildingTypeName(Config::BuildingType type) {
    if (auto name = Engine::XmlSerializer::EnumName(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}

std::string UnitTypeName(Data::UnitType type) {
    if (auto name = Engine::XmlSerializer::EnumName(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void AwardsPanel::Init(ViewModel viewModel) {
    sequenceStarted = false;
    newLevelLabelShowed = false;
    // Each index points at the next reward to show in its own list; setting them all to zero
    // rewinds the sequence.
    warleaderRewardsIndex = buildingRewardIndex = unitRewardIndex = rewardIndex = 0;
    showingWarleaderExperience = false;
    boostExperienceAnim = false;
    model = std::move(viewModel);
    if (Engine::Image* icon = warleaderIcon.Get()) {
        icon->sprite = Engine::SpriteRegistry::Find(model.WarleaderSprite);
        if (!icon->sprite)
            Engine::Debug::LogError("AwardsPanel on \"{}\": warleader sprite \"{}\" is not registered", name(),
                                    model.WarleaderSprite);
    } else {
        ReportMissing("warleaderIcon");
    }
    SetShown(awardIcon, "awardIcon", false);
}

void AwardsPanel::Show() {
    SetShown(warleaderIcon, "warleaderIcon", false);
    SetShown(newLevelLabel, "newLevelLabel", false);
    SetShown(progressBar, "progressBar", false);
    gameObject().SetActive(true);
    SetShown(victoryImage, "victoryImage", model.PlayerWon);
    SetShown(defeatImage, "defeatImage", !model.PlayerWon);
    // Cancelling the earlier task keeps a repeated Show from running two delayed starts, which
    // would advance the sequence twice.
    Engine::Tasks::Cancel(showTask);
    showTask = StartTask(ShowAfterDelay());
}

Engine::Task AwardsPanel::ShowAfterDelay() {
    co_await Engine::Tasks::Delay(kShowDelayMs);
    if (Engine::Image* light = lightImage.Get()) {
        light->color = model.Race == ::Torvane::Race::Kingdom ? kingdomColor : immortalsColor;
        light->gameObject().SetActive(true);
    } else {
        ReportMissing("lightImage");
    }
    // The first step runs without a press. Presses count only after it, because Update ignores
    // them until `sequenceStarted` is set.
    NextStep();
    sequenceStarted = true;
}

void AwardsPanel::Update() {
    if (!sequenceStarted || !PrimaryPointerWentDown()) return;
    // The first press during the count asks FillExperience to jump to its end; a second press, or
    // one after the count, moves on to the next step.
    if (showingWarleaderExperience && !boostExperienceAnim) {
        boostExperienceAnim = true;
        return;
    }
    NextStep();
}

bool AwardsPanel::PrimaryPointerWentDown() {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    // Only the first touch counts, and only in the frame it begins, so holding a finger down does
    // not skip through the rewards.
    return Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Began;
}

void AwardsPanel::NextStep() {
    // Stops an experience count that is still running. A stopped coroutine never reaches its own
    // last line, so the flag is cleared here as well.
    StopAllCoroutines();
    showingWarleaderExperience = false;
    // Each branch shows one reward and returns, so a single call is a single step. A null or
    // exhausted list falls through to the next one: with two buildings and no units, calls one and
    // two show the buildings and call three the level.
    if (model.BuildingsRewards && buildingRewardIndex < model.BuildingsRewards->size()) {
        ShowBuildingReward((*model.BuildingsRewards)[buildingRewardIndex++]);
        return;
    }
    if (model.UnitsRewards && unitRewardIndex < model.UnitsRewards->size()) {
        ShowUnitReward((*model.UnitsRewards)[unitRewardIndex++]);
        return;
    }
    // The level has no list to run through, so this flag makes it appear once, even when no
    // rewards were earned.
    if (!newLevelLabelShowed) {
        newLevelLabelShowed = true;
        ShowWarleaderLevel();
        return;
    }
    if (model.WarleaderAwardsData && warleaderRewardsIndex < model.WarleaderAwardsData->size()) {
        ShowAward((*model.WarleaderAwardsData)[warleaderRewardsIndex++], true);
        return;
    }
    if (model.AwardsData && rewardIndex < model.AwardsData->size()) {
        ShowAward((*model.AwardsData)[rewardIndex++], false);
        return;
    }
    // Cleared before the callback, so further presses cannot invoke OnFinish again.
    sequenceStarted = false;
    OnFinish.Invoke();
}

void AwardsPanel::Close() {
    // Closing during the delay must also stop the pending first step. OnFinish is not invoked from
    // here.
    Engine::Tasks::Cancel(showTask);
    if (Engine::Animator* animator = avatarAnimator.Get())
        animator->gameObject().SetActive(false);
    else
        ReportMissing("avatarAnimator");
    SetShown(progressBar, "progressBar", false);
    gameObject().SetActive(false);
}

void AwardsPanel::ShowBuildingReward(Config::BuildingType type) {
    // An unset lookup function is treated like a type that was not found.
    std::optional<RewardView> view = findBuildingConfig ? findBuildingConfig(type) : std::nullopt;
    if (!view) {
        Engine::Debug::LogError("AwardsPanel on \"{}\": no building configuration for {}; shown without its icon",
                                name(), BuildingTypeName(type));
        // The type's name stands in for the missing one, and the empty icon name makes
        // SetAwardIcon hide the picture.
        view = RewardView{BuildingTypeName(type), {}};
    }
    SetAwardIcon(view->icon, 1.0f);
    SetText(text, "text", view->name + std::string(kUnlockedSuffix));
    SetShown(text, "text", true);
    PlayRewardSound();
}

void AwardsPanel::ShowUnitReward(Data::UnitType type) {
    std::optional<RewardView> view = findUnitConfig ? findUnitConfig(type) : std::nullopt;
    if (!view)
        Engine::Debug::LogError("AwardsPanel on \"{}\": no unit configuration for {}; shown without its icon", name(),
                                UnitTypeName(type));
    // Unlike for buildings, the text comes from the enum name; the view supplies only the icon.
    SetText(text, "text", UnitRewardText(type));
    SetShown(text, "text", true);
    SetAwardIcon(view ? view->icon : std::string(), 1.0f);
    PlayRewardSound();
}

void AwardsPanel::ShowWarleaderLevel() {
    SetShown(warleaderIcon, "warleaderIcon", true);
    SetShown(progressBar, "progressBar", true);
    SetShown(text, "text", false);
    SetText(warleaderLevelLabel, "warleaderLevelLabel", fmt::format("level {}", model.WarleaderLevel));
    SetShown(awardIcon, "awardIcon", false);
    StartCoroutine(FillExperience());
}

Engine::Routine AwardsPanel::FillExperience() {
    showingWarleaderExperience = true;
    boostExperienceAnim = false;
    const int gathered = model.WarleaderExperience + model.WarleaderGivenExperience;
    // Example: 100 experience with 40 given makes `gathered` 140 and `end` 141. The rate is 40 / 2
    // = 20 per second, so the count takes about two seconds. The halving is integer division, and
    // the lower bound of 1 keeps the count moving when 0 or 1 was given.
    const float end = static_cast<float>(gathered) + 1.0f;
    const float rate = static_cast<float>(std::max(model.WarleaderGivenExperience / 2, 1));
    const int next = model.WarleaderNextLevelExperience;
    float counted = static_cast<float>(model.WarleaderExperience);
    while (counted <= end) {
        // Jumping to `end` still passes through the code below, so the final label and bar are
        // drawn before the loop finishes.
        if (boostExperienceAnim) counted = end;
        // The count runs one past the total so the last whole number is reached; the label
        // never shows more than the warleader has.
        const int shown = std::min(static_cast<int>(counted), gathered);
        SetText(experienceLabel, "experienceLabel", fmt::format("EXP {} / {}", shown, next));
        counted += Engine::Time::deltaTime() * rate;
        if (Engine::Image* bar = progressBarImage.Get())
            bar->SetFillAmount(next > 0 ? std::min(counted, static_cast<float>(gathered)) / static_cast<float>(next)
                                        : 1.0f);
        else
            ReportMissing("progressBarImage");
        co_await Engine::NextFrame();
    }
    showingWarleaderExperience = false;
}

void AwardsPanel::ShowAward(const Warleaders::AwardData& award, bool levelUpAward) {
    // A level-up award replaces the victory or defeat picture with the new-level label. Nothing
    // here switches that back, so the label stays on for the awards that follow.
    if (levelUpAward) {
        SetShown(victoryImage, "victoryImage", false);
        SetShown(defeatImage, "defeatImage", false);
        SetShown(newLevelLabel, "newLevelLabel", true);
    }
    SetShown(warleaderIcon, "warleaderIcon", false);
    SetShown(progressBar, "progressBar", false);
    SetShown(text, "text", false);
    SetShown(awardIcon, "awardIcon", false);
    // Static, so that a view referring into this empty configuration remains valid for the rest of
    // the method.
    static const Awards::AwardsViewConfig kNoConfig;
    if (!awardsViewConfig) ReportMissing("awardsViewConfig");
    const Awards::AwardViewConfig& view = (awardsViewConfig ? *awardsViewConfig : kNoConfig).GetAwardViewModel(award.Award);
    SetText(text, "text", AwardText(view, award));
    // Level-up awards are drawn at normal size, the others at double size. SetAwardIcon turns the
    // icon back on if its sprite is found.
    SetAwardIcon(view.AwardSprite, levelUpAward ? 1.0f : 2.0f);
    PlayRewardSound();
    SetShown(text, "text", true);
}

std::string AwardsPanel::AwardText(const Awards::AwardViewConfig& view, const Warleaders::AwardData& award) {
    // The whole number takes precedence and the fraction is used only when it is zero. With both
    // at zero the message is returned as it is, without formatting.
    if (award.Value != 0) return view.Format(std::to_string(award.Value));
    if (award.FloatValue != 0.0f) return view.Format(FloatAwardText(award.FloatValue));
    return view.Message;
}

std::string AwardsPanel::FloatAwardText(float value) {
    // Infinity and NaN have no digits to cut out, and converting them to int below would be
    // undefined.
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // The sign goes in front: cutting each part of -0.5 on its own would read "0.-5".
    const float magnitude = std::fabs(value);
    const float tenths = magnitude * 10.0f;
    // The decimal is cut off, not rounded: 2.75 gives 27.5 tenths, the remainder by 10 is 7.5, and
    // the text reads "2.7".
    const int decimal = static_cast<int>(std::fmod(tenths, 10.0f));
    return fmt::format("{}{:.0f}.{}", value < 0.0f ? "-" : "", std::trunc(magnitude), decimal);
}

std::string AwardsPanel::UnitRewardText(Data::UnitType type) {
    const std::string name = UnitTypeName(type);
    // back() and the length minus one below need at least one character.
    if (name.empty()) return std::string(kUnlockedSuffix);
    // The last character of the name is taken as the level, so a name such as "Archer2" becomes
    // "Archer lvl 2" before the suffix. Only one character is split off.
    return name.substr(0, name.size() - 1) + " lvl " + name.back() + std::string(kUnlockedSuffix);
}

void AwardsPanel::SetAwardIcon(const std::string& spriteName, float scale) {
    Engine::Image* icon = awardIcon.Get();
    if (!icon) {
        ReportMissing("awardIcon");
        return;
    }
    // An empty name means no icon is wanted and is not an error; a name that is not registered is
    // logged. In both cases the sprite is null and the object is hidden below, so no earlier
    // picture remains.
    icon->sprite = spriteName.empty() ? nullptr : Engine::SpriteRegistry::Find(spriteName);
    if (!spriteName.empty() && !icon->sprite)
        Engine::Debug::LogError("AwardsPanel on \"{}\": award sprite \"{}\" is not registered", name(), spriteName);
    icon->transform().SetLocalScale(Engine::Vector3(scale, scale, scale));
    icon->gameObject().SetActive(icon->sprite != nullptr);
}

void AwardsPanel::PlayRewardSound() {
    AudioManager* manager = Core::FindManager<AudioManager>(Core::GlobalRegistry());
    if (!manager) {
        ReportMissing("AudioManager in the global registry");
        return;
    }
    manager->Play(rewardSound);
}

void AwardsPanel::SetText(const Engine::Ref<Engine::Text>& label, const char* field, std::string_view value) {
    if (Engine::Text* t = label.Get())
        t->SetText(value);
    else
        ReportMissing(field);
}

void AwardsPanel::SetShown(const Engine::Ref<Engine::Image>& image, const char* field, bool shown) {
    if (Engine::Image* i = image.Get())
        i->gameObject().SetActive(shown);
    else
        ReportMissing(field);
}

void AwardsPanel::SetShown(const Engine::Ref<Engine::Text>& label, const char* field, bool shown) {
    if (Engine::Text* t = label.Get())
        t->gameObject().SetActive(shown);
    else
        ReportMissing(field);
}

void AwardsPanel::SetShown(const Engine::Ref<Engine::GameObject>& object, const char* field, bool shown) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
    else
        ReportMissing(field);
}

void AwardsPanel::ReportMissing(const char* what) {
    // Some callers repeat every frame, such as FillExperience with its label and bar, so a name
    // already reported is not logged again.
    if (std::find(reportedMissing.begin(), reportedMissing.end(), what) != reportedMissing.end()) return;
    reportedMissing.emplace_back(what);
    Engine::Debug::LogError("AwardsPanel on \"{}\": {} is not set; that part of the panel is skipped", name(), what);
}

}  // namespace Torvane::UI
