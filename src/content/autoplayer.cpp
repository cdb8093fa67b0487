/*
 * Each think step passes the gates in Update, then Decide tries to build, cast or upgrade, and the
 * chosen Try method queues one drag or tap on the shared scripted input. A Try method returns true
 * once its gesture is queued, not once the game has accepted it; false means nothing was queued,
 * so the caller may fall through to another action. An upgrade takes more than one decision:
 * `upgrade` remembers the stage, and HandleUpgradePanel runs until it is None again. Scene objects
 * are looked up afresh through CurrentBattle each time rather than kept.
 */
#include "content/autoplayer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "buildings/building.h"
#include "content/battle_sandbox.h"
#include "content/battle_parts.h"
#include "data/base_building_config.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/scripted_input_source.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "match/game_controller.h"
#include "player/building_upgrade_ability.h"
#include "player/gold_manager.h"
#include "player/player_stats.h"
#include "player/user_controller.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "ui/game_ui_behavior.h"
#include "ui/game_ui_building_button.h"
#include "ui/popup_manager.h"
#include "ui/spell_button.h"
#include "ui/spells_panel.h"
#include "units/unit.h"

namespace Torvane::Content {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kScreenMargin = 24.0f;  // pixels kept clear of the screen's edges
// In the duel both chances share one roll: below 0.35 is a spell, from 0.35 to 0.60 an upgrade,
// the rest a build. A campaign level rolls for the spell alone.
constexpr float kSpellChance = 0.35f;
constexpr float kUpgradeChance = 0.25f;

// Accepts null, and a widget under an inactive parent counts as hidden.
bool Shown(const Engine::Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }

// Judges by the top node of the upgrade tree only, whatever level the building has reached.
bool Produces(const Config::BaseBuildingConfig& config) { return static_cast<bool>(config.LevelUgradeTree().Config.Unit); }

// Used in a whole-number division: with two producers 2 / 3 gives 0 and no other building is
// allowed, three allow the first, six the second.
constexpr int kProducersPerOther = 3;
constexpr int kProducersBeforeUpgrades = 5;

// The user's standing buildings that make units, or those that do not.
int OwnBuildings(bool producers) {
    // Ownership is read from the object's layer, which has to carry the team's number. A building
    // without a config counts in neither group.
    int count = 0;
    for (const Building* building : Engine::World::FindObjectsOfType<Building>())
        if (building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1) && building->IsStanding() &&
            building->Config() && Produces(*building->Config()) == producers)
            ++count;
    return count;
}

}  // namespace

// The widget must sit on a UI object, since its transform is cast to RectTransform without a
// check.
Vector2 Autoplayer::CenterOf(Engine::Component& widget) {
    return static_cast<Engine::RectTransform&>(widget.transform()).GetWorldRect().center();
}

void Autoplayer::Awake() {
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
}

// Gives nothing for a point that a gesture should not aim at: behind the camera, too near an edge
// or under the interface. On a 1280 by 720 screen the accepted range is x 24 to 1256 and y 144 to
// 696.
std::optional<Vector2> Autoplayer::OnScreen(Vector3 world) const {
    const Engine::Camera* camera = CurrentBattle().sandbox.camera;
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(world);
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // The lowest fifth is the build bar and the spell panel.
    if (p.z <= 0.0f || p.x < kScreenMargin || p.x > width - kScreenMargin || p.y < height * 0.2f ||
        p.y > height - kScreenMargin)
        return std::nullopt;
    return Vector2{p.x, p.y};
}

void Autoplayer::Update() {
    const BattleParts& parts = CurrentBattle();
    if (!input) return;
    // The award panel takes taps anywhere once it is up.
    if (parts.awardsPanel && parts.awardsPanel->activeSelf()) {
        // Real time, so the taps do not depend on the game's time scale. The timer keeps growing
        // while a gesture is still playing, and the tap then goes out on the first idle frame.
        awardTimer += Engine::Time::unscaledDeltaTime();
        if (awardTimer >= kAwardTapSeconds && input->idle()) {
            awardTimer = 0.0f;
            input->Tap({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f});
        }
        return;
    }
    // Checked after the award panel, because that panel still needs taps when the match has ended.
    // While paused, the think timer stands still.
    const Core::GameController* match = parts.match.Get();
    if (!match || match->MatchEnded() || match->GamePaused()) return;
    // The countdown goes on during a gesture, but no decision is made until the input is idle, so
    // gestures never overlap.
    thinkTimer -= Engine::Time::deltaTime();
    if (thinkTimer > 0.0f || !input->idle()) return;
    thinkTimer = kThinkSeconds;
    Decide();
}

void Autoplayer::Decide() {
    // An upgrade under way takes the whole decision; nothing else is tried until the panel has
    // been dealt with.
    if (upgrade != Upgrade::None) {
        HandleUpgradePanel();
        return;
    }
    if (CurrentBattle().level > 0) {
        DecideInLevel();
        return;
    }
    // One roll serves both tests, so a failed cast falls through to the upgrade: a roll of 0.2
    // with no spell ready tries an upgrade, then a build.
    const float roll = Engine::Random::value();
    if (roll < kSpellChance && TryCast()) return;
    if (roll < kSpellChance + kUpgradeChance && TryOpenUpgrade()) return;
    TryBuild();
}

// A campaign level is a defence against waves that grow: the army comes first, so gold goes
// into a building whenever one can be paid, into an upgrade of a unit building only when none
// can and a few stand, and the spells are cast as they are ready.
void Autoplayer::DecideInLevel() {
    if (Engine::Random::value() < kSpellChance && TryCast()) return;
    if (TryBuild()) return;
    if (OwnBuildings(true) >= kProducersBeforeUpgrades) TryOpenUpgrade();
}

bool Autoplayer::TryBuild() {
    const BattleParts& parts = CurrentBattle();
    const UserController* user = parts.sandbox.userController;
    const GoldManager* gold = parts.sandbox.goldManager;
    if (!user || !user->gameUI || !gold) return false;
    // Buildings that make no units (towers, barrels) are a side dish: one for every three
    // that do, or the army never grows.
    const bool othersAllowed = OwnBuildings(false) < OwnBuildings(true) / kProducersPerOther;
    // Collected before the random pick, since an empty list has no valid index to draw.
    std::vector<std::pair<Engine::Component*, int>> affordable;
    for (const auto& [button, config] : user->gameUI->BuildingButtons())
        if (Shown(button.Get()) && config && config->Cost() <= gold->UserGoldAmount() &&
            (othersAllowed || Produces(*config)))
            affordable.emplace_back(button.Get(), config->Cost());
    if (affordable.empty()) return false;
    Engine::Component* chosen = affordable[static_cast<std::size_t>(
                                               Engine::Random::Range(0, static_cast<int>(affordable.size())))]
                                    .first;
    // The next site of the own half that is on screen; a site refused stays behind.
    for (int tries = 0; tries < 36; ++tries) {
        // `nextSite` persists between calls. BuildingSite throws when the index runs past its last
        // site; the index then returns to 0 at the cost of one try, and the cap on tries ends the
        // search when no site is visible.
        Vector3 site;
        try {
            site = SandboxLayout::BuildingSite(Torvane::Team::Team1, nextSite);
        } catch (const std::invalid_argument&) {
            nextSite = 0;
            continue;
        }
        // Advanced before the visibility test, so neither a hidden site nor a refused one is tried
        // again until the index wraps.
        ++nextSite;
        if (std::optional<Vector2> at = OnScreen(site)) {
            ++buildAttempts;
            input->Drag(CenterOf(*chosen), *at, kDragFrames);
            return true;
        }
    }
    return false;
}

bool Autoplayer::TryCast() {
    const BattleParts& parts = CurrentBattle();
    if (!parts.hud) return false;
    const UI::SpellsPanel* panel = parts.hud->GetComponentInChildren<UI::SpellsPanel>(true);
    if (!panel) return false;
    std::vector<UI::SpellButton*> ready;
    for (const auto& ref : panel->spellButtons)
        if (UI::SpellButton* button = ref.Get(); Shown(button) && button->IsReady() && button->Iteractable())
            ready.push_back(button);
    if (ready.empty()) return false;
    // The enemy nearest the own castle that is on screen.
    const Vector3 home = SandboxLayout::CastlePosition(Torvane::Team::Team1);
    // An enemy off screen does not lower `best`, so a farther visible one can still win: with one
    // hidden at distance 10 and one visible at 25, the second is the target.
    std::optional<Vector2> target;
    float best = std::numeric_limits<float>::max();
    for (const Unit* unit : Engine::World::FindObjectsOfType<Unit>()) {
        if (!unit->Alive() || unit->Team() != Torvane::Team::Team2) continue;
        const float distance = Vector3::Distance(unit->transform().position(), home);
        if (distance >= best) continue;
        if (std::optional<Vector2> at = OnScreen(unit->transform().position())) {
            best = distance;
            target = at;
        }
    }
    if (!target) return false;
    UI::SpellButton* button = ready[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ready.size())))];
    ++spellAttempts;
    input->Drag(CenterOf(*button), *target, kDragFrames);
    return true;
}

// In the duel any own building on screen may be tapped; in a campaign level only a standing one
// that makes units.
bool Autoplayer::TryOpenUpgrade() {
    const bool level = CurrentBattle().level > 0;
    std::vector<Vector2> own;
    for (const Building* building : Engine::World::FindObjectsOfType<Building>())
        if (building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1) &&
            (!level || (building->Config() && Produces(*building->Config()) && building->IsStanding())))
            if (std::optional<Vector2> at = OnScreen(building->transform().position())) own.push_back(*at);
    if (own.empty()) return false;
    ++upgradeAttempts;
    input->Tap(own[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(own.size())))]);
    // Records only that the tap was queued. The next decision checks whether the panel really
    // opened.
    upgrade = Upgrade::Opened;
    return true;
}

// The first decision after the tap picks a slot and moves to Tapped; the following one returns to
// None and closes the panel if it is still up. If the panel never opened, the state returns to
// None without a tap.
void Autoplayer::HandleUpgradePanel() {
    const BattleParts& parts = CurrentBattle();
    const Core::BuildingUpgradeAbility* ability = parts.sandbox.upgradeAbility;
    UI::PopupManager* popups =
        parts.battleInterface ? parts.battleInterface->GetComponent<UI::PopupManager>() : nullptr;
    UI::BuildingUpgradePanel* panel = popups ? popups->GetPopup<UI::BuildingUpgradePanel>() : nullptr;
    const bool open = ability && ability->UpgradePanelOpened() && Shown(panel);
    if (open && upgrade == Upgrade::Opened) {
        std::vector<UI::BuildingUpgradeButton*> slots;
        const bool level = parts.level > 0;
        // Matters only in a campaign level, where a slot must be interactable and affordable;
        // without a gold manager only slots costing nothing pass. The duel may tap any shown slot.
        const int gold = parts.sandbox.goldManager ? parts.sandbox.goldManager->UserGoldAmount() : 0;
        for (const auto& ref : panel->buildingUpgradeButtons)
            if (UI::BuildingUpgradeButton* slot = ref.Get(); Shown(slot))
                if (!level || (slot->Interactable() && slot->BuldingUpgradeNode().Config.Cost <= gold))
                    slots.push_back(slot);
        // Set before the slots are checked: with none to tap, control falls through, resets the
        // state and closes the panel in the same call.
        upgrade = Upgrade::Tapped;
        if (!slots.empty()) {
            input->Tap(CenterOf(*slots[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(slots.size())))]));
            return;
        }
    }
    upgrade = Upgrade::None;
    if (!open) return;
    // A tap on the open ground by the own castle closes the panel.
    const Vector3 ground = SandboxLayout::CastlePosition(Torvane::Team::Team1) + Vector3{-9.0f, 0.0f, 3.0f};
    if (std::optional<Vector2> at = OnScreen(ground))
        input->Tap(*at);
    else
        input->Tap({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.6f});
}

}  // namespace Torvane::Content
