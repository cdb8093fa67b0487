/*
 * Plays the user's side by dragging building buttons onto free sites through a scripted input
 * source. Update decides when to act, and TryBuild picks a random affordable button and the next
 * usable site. The position in the round of sites is kept between calls, so building carries on
 * where it left off.
 */
#include "content/scenes/tower_defense_autoplayer.h"

#include <iterator>
#include <vector>

#include "content/harness/battle_sandbox.h"
#include "content/scenes/tower_defense_controller.h"
#include "content/scenes/tower_defense_scene.h"
#include "data/base_building_config.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "player/gold_manager.h"
#include "player/user_controller.h"

namespace Torvane::Content {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kScreenMargin = 24.0f;
// Must agree with the layout, since TryBuild computes a site's index as row * 6 + column: row 1,
// column 2 is site 8.
constexpr int kSitesPerRow = 6;  // SandboxLayout::BuildingSite's rows
constexpr float kSiteClearance = 1.8f;  // nothing may stand this close to a site

bool Shown(const Engine::Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }

// The sphere is centred one unit above the site, and only colliders on the Team1 layer block it.
bool SiteFree(Vector3 site) {
    for (Engine::Collider* collider : Engine::Physics::OverlapSphere(site + Vector3{0, 1, 0}, kSiteClearance))
        if (collider->gameObject().layer() == static_cast<int>(Torvane::Team::Team1)) return false;
    return true;
}

}  // namespace

void TowerDefenseAutoplayer::Awake() {
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
}

// Points behind the camera have a z of zero or less. On a screen 1000 high, anything below y = 200
// or above 976 is refused.
std::optional<Vector2> TowerDefenseAutoplayer::OnScreen(Vector3 world) const {
    const Engine::Camera* camera = TowerDefenseScene::Parts().sandbox.camera;
    if (!camera) return std::nullopt;
    const Vector3 p = camera->WorldToScreenPoint(world);
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // The lowest fifth is the build bar.
    if (p.z <= 0.0f || p.x < kScreenMargin || p.x > width - kScreenMargin || p.y < height * 0.2f ||
        p.y > height - kScreenMargin)
        return std::nullopt;
    return Vector2{p.x, p.y};
}

void TowerDefenseAutoplayer::Update() {
    const TowerDefenseController* match = TowerDefenseScene::Parts().controller.Get();
    if (!input || !match || match->MatchEnded() || match->GamePaused()) return;
    thinkTimer -= Engine::Time::deltaTime();
    // While a drag is still playing the timer stays run down, so the next attempt comes as soon as
    // the input is idle.
    if (thinkTimer > 0.0f || !input->idle()) return;
    thinkTimer = kThinkSeconds;
    TryBuild();
}

bool TowerDefenseAutoplayer::TryBuild() {
    const TowerDefenseParts& parts = TowerDefenseScene::Parts();
    const UserController* user = parts.sandbox.userController;
    const GoldManager* gold = parts.sandbox.goldManager;
    if (!user || !user->gameUI || !gold) return false;
    std::vector<Engine::Component*> affordable;
    // Hidden buttons, ones without a config and ones costing more than the user's gold are left
    // out.
    for (const auto& [button, config] : user->gameUI->BuildingButtons())
        if (Shown(button.Get()) && config && config->Cost() <= gold->UserGoldAmount()) affordable.push_back(button.Get());
    if (affordable.empty()) return false;
    Engine::Component* chosen =
        affordable[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(affordable.size())))];
    const int sites = kRows * static_cast<int>(std::size(kColumnOrder));
    // Each site is tried at most once per call; if none will do, nextSite ends up where it began.
    for (int tries = 0; tries < sites; ++tries, nextSite = (nextSite + 1) % sites) {
        const int row = nextSite / static_cast<int>(std::size(kColumnOrder));
        const int column = kColumnOrder[nextSite % static_cast<int>(std::size(kColumnOrder))];
        const Vector3 site = SandboxLayout::BuildingSite(Torvane::Team::Team1, row * kSitesPerRow + column);
        if (!SiteFree(site)) continue;
        const std::optional<Vector2> at = OnScreen(site);
        if (!at) continue;
        const Vector2 from = static_cast<Engine::RectTransform&>(chosen->transform()).GetWorldRect().center();
            input->Drag(from, *at, kDragFrames);
        // Counts drags sent, not towers that were in fact placed.
        ++towersDragged;
        // The return skips the loop's own step, so the used site is passed over here.
        nextSite = (nextSite + 1) % sites;
        return true;
    }
    return false;
}

}  // namespace Torvane::Content
