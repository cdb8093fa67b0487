/*
 * Plays Team1's side of a match through scripted taps and drags, so its moves take the same input
 * path as a player's. Awake puts a scripted source in place of the engine's input; Update then
 * waits for a timer and for the last gesture to end before it lets Decide send at most one more.
 * World points are turned into screen points first, and a target out of view may cost a turn of
 * panning, after which the choice is made afresh. The upgrade state, the next building site and
 * the timers carry over between turns.
 */
#include "content/scenes/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "buildings/building.h"
#include "buildings/castle.h"
#include "content/harness/battle_sandbox.h"
#include "content/scenes/main_scene.h"
#include "data/base_building_config.h"
#include "data/spell_type.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_source.h"
#include "engine/math/plane.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "match/main_game_controller.h"
#include "player/building_upgrade_ability.h"
#include "player/gold_manager.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/user_controller.h"
#include "ui/building_upgrade_arrow.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "core/popup_manager.h"
#include "ui/spell_button.h"
#include "ui/spells_panel.h"
#include "units/i_damageable.h"
#include "units/unit.h"

namespace Torvane::Content {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kScreenMargin = 24.0f;  // pixels kept clear of the screen's edges
constexpr float kPanEdge = 0.1f;        // a pan starts this share of the width in from an edge
constexpr float kFarSideX = -12.5f;     // the field's far strip, beyond the last sites: a pan starts there
constexpr float kLookSlack = 6.0f;      // world units: a point this far inside the view needs no pan

// What makes a cast worth its mana.
constexpr int kAreaTargetsWorthIt = 2;     // enemies under an area spell
constexpr int kDefendedWorthIt = 3;        // own units in a fight under the defence
constexpr float kFightDistance = 5.0f;     // an own unit this near an enemy is in a fight
constexpr float kStormDistance = 14.0f;    // own units this near the enemy castle storm it
constexpr int kStormersWorthIt = 3;

// Null counts as not shown, so callers can pass the result of a lookup or a reference unchecked.
bool Shown(const Engine::Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }

// Height is left out, so fliers measure like walkers: from (0, 2.5, 0) to (3, 0, 4) is 5, just
// within kFightDistance.
float GroundDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A snapshot for one decision. The unit pointers are not owned and must not be kept for a later
// turn, when the units may be gone.
struct Field {
    std::vector<const Unit*> enemies;
    std::vector<const Unit*> own;
    std::vector<Vector3> enemyBuildings;
    std::optional<Vector3> enemyCastle;
};

// Units are sorted by their team, where anything not Team2 counts as own; buildings are told apart
// by their layer, which holds the team's number. A fallen castle leaves enemyCastle empty.
Field LookAround() {
    Field field;
    for (const Unit* unit : Engine::World::FindObjectsOfType<Unit>()) {
        if (!unit->Alive()) continue;
        (unit->Team() == Torvane::Team::Team2 ? field.enemies : field.own).push_back(unit);
    }
    for (const Building* building : Engine::World::FindObjectsOfType<Building>())
        if (building->IsStanding() && building->gameObject().layer() == static_cast<int>(Torvane::Team::Team2))
            field.enemyBuildings.push_back(building->transform().position());
    for (const Castle* castle : Engine::World::FindObjectsOfType<Castle>())
        if (castle->IsStanding() && castle->Team() == Torvane::Team::Team2) field.enemyCastle = castle->transform().position();
    return field;
}

// The point among `units` with the most of them within `radius`, and that count.
std::pair<Vector3, int> Thickest(const std::vector<const Unit*>& units, float radius,
                                 const std::vector<const Unit*>* near = nullptr) {
    // With no units, or none in a fight, this stays at its default and the count is 0, so callers
    // must check the count before they use the point.
    Vector3 best;
    int most = 0;
    for (const Unit* centre : units) {
        const Vector3 at = centre->transform().position();
        int count = 0;
        for (const Unit* other : units) {
            if (GroundDistance(at, other->transform().position()) > radius) continue;
            // The centre itself need not be fighting; it is then simply not counted. With four
            // units inside the radius and two of them within 5 of an enemy, the count is 2.
            if (near) {  // only those in a fight with one of `near`
                const bool fighting = std::any_of(near->begin(), near->end(), [&](const Unit* enemy) {
                    return GroundDistance(other->transform().position(), enemy->transform().position()) <=
                           kFightDistance;
                });
                if (!fighting) continue;
            }
            ++count;
        }
        // The strict comparison keeps the first of several equally thick spots.
        if (count > most) {
            most = count;
            best = at;
        }
    }
    return {best, most};
}

}  // namespace

// The widget must sit on a RectTransform, as the cast is unchecked. The result is handed to Tap
// and Drag as a screen point, so the canvas's world units have to be pixels.
Vector2 Autoplayer::CenterOf(Engine::Component& widget) {
    return static_cast<Engine::RectTransform&>(widget.transform()).GetWorldRect().center();
}

// The engine and this object share one source: gestures queued on the member later are what Input
// reads. Until this has run, Update does nothing.
void Autoplayer::Awake() {
    input = std::make_shared<Engine::ScriptedInputSource>();
    input->SetMouseAsTouch(true);
    Engine::Input::SetSource(input);
}

// Empty without a camera, for a point behind it, or outside the usable area. On a 1000 by 500
// screen that area is x 24 to 976 and y 100 to 476.
std::optional<Vector2> Autoplayer::OnScreen(Vector3 world) const {
    const Engine::Camera* camera = MainScene::Parts().sandbox.camera;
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

// The way back from OnScreen, onto the plane y = 0 and without its margins. Empty when the ray
// does not meet the plane, for example when it points above the horizon.
std::optional<Vector3> Autoplayer::Ground(Vector2 screen) const {
    const Engine::Camera* camera = MainScene::Parts().sandbox.camera;
    if (!camera) return std::nullopt;
    const Engine::Ray ray = camera->ScreenPointToRay(screen);
    float enter = 0.0f;
    if (!Engine::Plane(Vector3::up(), Vector3::zero()).Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

void Autoplayer::Update() {
    const MainSceneParts& parts = MainScene::Parts();
    if (!input) return;
    // The award panel takes taps anywhere once it is up.
    if (parts.awardsPanel && parts.awardsPanel->activeSelf()) {
        // Unscaled time keeps this wait running even when the game's time scale is zero.
        awardTimer += Engine::Time::unscaledDeltaTime();
        if (awardTimer >= kAwardTapSeconds && input->idle()) {
            awardTimer = 0.0f;
            input->Tap({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f});
        }
        return;
    }
    const Core::MainGameController* match = parts.gameController.Get();
    if (!match || match->MatchEnded() || match->GamePaused()) return;
    // The timer also runs while a gesture plays, so a gesture longer than kThinkSeconds is
    // followed by a decision on the first idle frame. It restarts from the full value, with no
    // overshoot carried over.
    thinkTimer -= Engine::Time::deltaTime();
    if (thinkTimer > 0.0f || !input->idle()) return;
    thinkTimer = kThinkSeconds;
    Decide();
}

// A person first answers what needs an answer: a spell that pays, then an upgrade on offer,
// then the next building.
void Autoplayer::Decide() {
    // An upgrade in progress takes the whole turn, since its panel has to be dealt with before
    // other gestures. Below, a true result means a gesture was sent, and the first one ends the
    // turn.
    if (upgrade != Upgrade::None) {
        HandleUpgradePanel();
        return;
    }
    if (TryCast()) return;
    if (TryOpenUpgrade()) return;
    TryBuild();
}

// Pans by one drag towards the given z. True means a drag was queued; false means no input was
// sent, so the caller can pass the turn on to another move.
bool Autoplayer::LookAt(float z) {
    const MainSceneParts& parts = MainScene::Parts();
    const Engine::Transform* rig = parts.sandbox.cameraRig;
    const Engine::Camera* camera = parts.sandbox.camera;
    if (!rig || !camera) return false;
    const float from = rig->position().z;
    // The rig cannot leave its range, so a target past the end is measured against the limit. Once
    // the rig is within 1 unit of that, no further pan is tried.
    const float to = std::clamp(z, SandboxLayout::kCameraMinZ, SandboxLayout::kCameraMaxZ);
    // Seen well inside the view already: no pan.
    const Vector3 probe{0.0f, 0.0f, z + (z > from ? kLookSlack : -kLookSlack)};
    if (OnScreen(probe) || std::abs(to - from) < 1.0f) return false;

    const float width = static_cast<float>(Engine::Screen::width());
    // Start and end share this screen row, which keeps the drag level.
    const float y = camera->WorldToScreenPoint({kFarSideX, 0.0f, from}).y;
    // The camera follows the finger's opposite way: to see further right, drag leftwards.
    const Vector2 start{to > from ? width * (1.0f - kPanEdge) : width * kPanEdge, y};
    const std::optional<Vector3> grabbed = Ground(start);
    if (!grabbed) return false;
    // The grabbed ground point should end up under the finger. To move the rig from z 0 to 10, the
    // drag ends where the ground 10 units lower in z appears now; after the move the grabbed point
    // lies there.
    const Vector3 end = camera->WorldToScreenPoint(*grabbed - Vector3{0.0f, 0.0f, to - from});
    // A long pan is cut short at the screen's margin; a later turn can go on from there.
    const float endX = std::clamp(end.x, kScreenMargin, width - kScreenMargin);
    // A press on an own building would open its panel instead.
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(camera->ScreenPointToRay(start), hit, 100.0f) && hit.collider.Get() &&
        hit.collider.Get()->gameObject().CompareTag(Engine::Tags::Building))
        return false;
    ++pans;
    input->Drag(start, {endX, y}, kPanFrames);
    return true;
}

// Gathers at most one plan per ready spell and picks one at random. Nothing is sent here, and an
// empty result means no spell is ready or none has a worthwhile target.
std::optional<Autoplayer::SpellPlan> Autoplayer::PlanSpell() const {
    const MainSceneParts& parts = MainScene::Parts();
    if (!parts.hud) return std::nullopt;
    const UI::SpellsPanel* panel = parts.hud->GetComponentInChildren<UI::SpellsPanel>(true);
    if (!panel) return std::nullopt;
    const UserController* user = parts.sandbox.userController;
    const PlayerStats* stats = user ? user->PlayerStats() : nullptr;
    if (!stats) return std::nullopt;
    // Ready, and paid for: a button tinted for want of mana is passed over.
    std::vector<UI::SpellButton*> ready;
    // The mana test is strict: a spell that costs 30 is passed over at exactly 30 mana.
    for (const auto& ref : panel->spellButtons)
        if (UI::SpellButton* button = ref.Get(); Shown(button) && button->IsReady() && button->Iteractable() &&
                                                 button->Spell() && button->Spell()->ManaCost() < stats->Mana())
            ready.push_back(button);
    if (ready.empty()) return std::nullopt;

    const Field field = LookAround();
    const Vector3 home = SandboxLayout::CastlePosition(Torvane::Team::Team1);
    std::vector<SpellPlan> plans;
    for (UI::SpellButton* button : ready) {
        const Spells::Spell& spell = *button->Spell();
        switch (spell.SpellType()) {
            case Data::SpellType::Arrows:
            case Data::SpellType::Meteor:
            case Data::SpellType::Coruption: {
                // The aim is always the position of an enemy, never a gap between two, so a pair
                // counts only if one lies within the radius of the other.
                const auto [at, count] = Thickest(field.enemies, spell.Radius());
                if (count >= kAreaTargetsWorthIt) plans.push_back({button, at});
                break;
            }
            case Data::SpellType::Lightninging: {
                // The strongest enemy, the one nearest home among equals.
                const Unit* best = nullptr;
                float bestHp = 0.0f;
                for (const Unit* enemy : field.enemies) {
                    const IDamageable* body = enemy->DamageBehaviour();
                    const float hp = body ? body->HP() : 0.0f;
                    // The null test comes first so that an enemy without a damage body, taken as 0
                    // HP, can still be chosen. Among 80, 120 and 120 HP, the 120 nearer home wins.
                    if (!best || hp > bestHp ||
                        (hp == bestHp && Vector3::Distance(enemy->transform().position(), home) <
                                             Vector3::Distance(best->transform().position(), home))) {
                        best = enemy;
                        bestHp = hp;
                    }
                }
                if (best) plans.push_back({button, best->transform().position()});
                break;
            }
            case Data::SpellType::Ice: {
                // The castle while the own units storm it; otherwise the enemy building nearest home.
                if (field.enemyCastle) {
                    const auto stormers = std::count_if(field.own.begin(), field.own.end(), [&](const Unit* unit) {
                        return GroundDistance(unit->transform().position(), *field.enemyCastle) <= kStormDistance;
                    });
                    if (stormers >= kStormersWorthIt) {
                        plans.push_back({button, *field.enemyCastle});
                        // Leaves the switch, so the spell gets no second plan for a building.
                        break;
                    }
                }
                // Points into field.enemyBuildings, which stays unchanged while plans are made.
                const Vector3* nearest = nullptr;
                for (const Vector3& building : field.enemyBuildings)
                    if (!nearest || Vector3::Distance(building, home) < Vector3::Distance(*nearest, home))
                        nearest = &building;
                if (nearest) plans.push_back({button, *nearest});
                break;
            }
            case Data::SpellType::Defense: {
                // Passing the enemies limits the count to own units in a fight, so a crowd waiting
                // at home does not draw the spell.
                const auto [at, count] = Thickest(field.own, spell.Radius(), &field.enemies);
                if (count >= kDefendedWorthIt) plans.push_back({button, at});
                break;
            }
        }
    }
    if (plans.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound for integers; size() itself would be past the
    // end.
    return plans[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(plans.size())))];
}

bool Autoplayer::TryCast() {
    const std::optional<SpellPlan> plan = PlanSpell();
    if (!plan) return false;
    const std::optional<Vector2> at = OnScreen(plan->target);
    // The pan uses up the turn and the plan is dropped. The next turn plans again and may settle
    // on another spell or target.
    if (!at) return LookAt(plan->target.z);
    // Counts drags sent, whether or not the spell is then cast.
    ++spellAttempts;
    input->Drag(CenterOf(*plan->button), *at, kDragFrames);
    return true;
}

// Picks a kind of building first and a site second, then drags the kind's button onto the site.
// False means nothing was sent.
bool Autoplayer::TryBuild() {
    const MainSceneParts& parts = MainScene::Parts();
    const UserController* user = parts.sandbox.userController;
    const GoldManager* gold = parts.sandbox.goldManager;
    if (!user || !user->gameUI || !gold) return false;
    // The kinds it has fewest of, among those it can pay: an even army.
    std::map<const Config::BaseBuildingConfig*, int> standing;
    // Kinds are told apart by the address of their config, so buildings count together when they
    // share one config object.
    for (const Building* building : Engine::World::FindObjectsOfType<Building>())
        if (building->IsStanding() && building->gameObject().layer() == static_cast<int>(Torvane::Team::Team1))
            ++standing[building->Config()];
    std::vector<Engine::Component*> affordable;
    int fewest = std::numeric_limits<int>::max();
    for (const auto& [button, config] : user->gameUI->BuildingButtons()) {
        if (!Shown(button.Get()) || !config || config->Cost() > gold->UserGoldAmount()) continue;
        // A kind not yet standing is inserted here with a count of 0, which puts it ahead of those
        // already built.
        const int count = standing[config];
        // A lower count throws out the buttons collected so far, an equal one joins them. With
        // counts 2, 1, 1 the list goes from the first button to the second, then to the second and
        // third.
        if (count < fewest) affordable.clear();
        if (count <= fewest) {
            fewest = count;
            affordable.push_back(button.Get());
        }
    }
    if (affordable.empty()) return false;
    Engine::Component* chosen =
        affordable[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(affordable.size())))];
    // The next site of the own half; a site refused stays behind.
    for (int tries = 0; tries < 36; ++tries) {
        Vector3 site;
        try {
            site = SandboxLayout::BuildingSite(Torvane::Team::Team1, nextSite);
        } catch (const std::invalid_argument&) {
            // An index the layout rejects wraps the search round to the first site. This uses up
            // one of the tries, so the loop ends even if no site can be reached.
            nextSite = 0;
            continue;
        }
        // The own half out of view: look home first. A site beside a seen one is out of
        // reach (under the build bar) and stays behind.
        if (!OnScreen({0.0f, 0.0f, site.z})) return LookAt(site.z);
        // Moves on before the outcome is known, so a refused site is not tried again until the
        // index wraps.
        ++nextSite;
        const std::optional<Vector2> at = OnScreen(site);
        if (!at) continue;
        ++buildAttempts;
        input->Drag(CenterOf(*chosen), *at, kDragFrames);
        return true;
    }
    return false;
}

// Only a building whose arrow shows has an upgrade it can buy now.
bool Autoplayer::TryOpenUpgrade() {
    // Buildings out of view are left out rather than panned to, so their upgrades wait until the
    // camera shows them.
    std::vector<Vector2> offered;
    for (const Building* building : Engine::World::FindObjectsOfType<Building>()) {
        if (!building->IsStanding() || building->gameObject().layer() != static_cast<int>(Torvane::Team::Team1))
            continue;
        // The cast gives null both for a building with no arrow and for an arrow of another class,
        // and either is skipped.
        const auto* arrow = dynamic_cast<const BuildingUpgradeArrow*>(building->UpgradeArrow());
        if (!arrow || !arrow->IsShown()) continue;
        if (std::optional<Vector2> at = OnScreen(building->transform().position())) offered.push_back(*at);
    }
    if (offered.empty()) return false;
    ++upgradeAttempts;
    input->Tap(offered[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(offered.size())))]);
    // Records that the tap was sent, not that the panel opened; HandleUpgradePanel checks that on
    // the next turn.
    upgrade = Upgrade::Opened;
    return true;
}

// Runs once per turn until the state is None again. Usually one turn taps a slot and goes from
// Opened to Tapped, and the next closes a panel that is still open. If the panel never opened, the
// state is reset with no tap.
void Autoplayer::HandleUpgradePanel() {
    const MainSceneParts& parts = MainScene::Parts();
    const Core::BuildingUpgradeAbility* ability = parts.sandbox.upgradeAbility;
    UI::PopupManager* popups =
        parts.battleInterface ? parts.battleInterface->GetComponent<UI::PopupManager>() : nullptr;
    UI::BuildingUpgradePanel* panel = popups ? popups->GetPopup<UI::BuildingUpgradePanel>() : nullptr;
    const bool open = ability && ability->UpgradePanelOpened() && Shown(panel);
    if (open && upgrade == Upgrade::Opened) {
        std::vector<UI::BuildingUpgradeButton*> slots;
        for (const auto& ref : panel->buildingUpgradeButtons)
            if (UI::BuildingUpgradeButton* slot = ref.Get(); Shown(slot) && slot->Interactable()) slots.push_back(slot);
        // Set before the slots are looked at, so a panel gets one upgrade tap at most. With no
        // usable slot the code falls through and taps to close in this same turn.
        upgrade = Upgrade::Tapped;
        if (!slots.empty()) {
            input->Tap(CenterOf(*slots[static_cast<std::size_t>(
                Engine::Random::Range(0, static_cast<int>(slots.size())))]));
            return;
        }
    }
    // Reset even when the panel is already closed; otherwise Decide would keep coming here and
    // never cast or build again.
    upgrade = Upgrade::None;
    if (!open) return;
    // A tap on the open ground by the own castle closes the panel.
    const Vector3 ground = SandboxLayout::CastlePosition(Torvane::Team::Team1) + Vector3{-9.0f, 0.0f, 3.0f};
    // With that ground out of view, the tap goes to mid-width at 0.6 of the height, clear of the
    // build bar.
    if (std::optional<Vector2> at = OnScreen(ground))
        input->Tap(*at);
    else
        input->Tap({Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.6f});
}

}  // namespace Torvane::Content
