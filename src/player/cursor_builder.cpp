/*
 * Carries a chosen building from the build button to the field. The chosen event puts it in hand
 * and locks the camera, updates move it under the pointer, and a release keeps it in hand, cancels
 * it or queues the build. The queued build is a coroutine that waits for a fresh physics step, and
 * updates do nothing while it runs. Build and Cancel both empty the hand and unlock the camera;
 * Discard empties it without touching the camera.
 */
#include "player/cursor_builder.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_markup_cost_manager.h"
#include "buildings/buildings_limit_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "buildings/events/building_chosen_event.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "player/camera_mover.h"
#include "player/gold_manager.h"
#include "player/user_controller.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

// Rounds to the nearest multiple of the grid step, ties to the even multiple: the current
// rounding mode is round-to-nearest-even, which nearbyint follows.
float SnapToGrid(float value) { return std::nearbyint(value / CursorBuilder::kGridStep) * CursorBuilder::kGridStep; }

}  // namespace

// Only x and z snap; y is the hit height plus the offset. Were the step 2, x 5 would go to 4 and x
// 7 to 8, as 2.5 and 3.5 both round to the even neighbour.
Engine::Vector3 CursorBuilder::Snap(Engine::Vector3 point, float offsetY) {
    return {SnapToGrid(point.x), point.y + offsetY, SnapToGrid(point.z)};
}

void CursorBuilder::Start() {
    Bus().Subscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &CursorBuilder::OnBuildingChosen));
    subscribed = true;
    // Any of these may be missing, so each use checks its reference first.
    cameraMover = Core::FindManager<CameraMover>(Core::StateRegistry());
    buildingLimitManager = Core::FindManager<BuildingsLimitManager>(Core::StateRegistry());
    goldManager = Core::FindManager<GoldManager>(Core::StateRegistry());
    audioManager = Core::FindManager<AudioManager>(Core::GlobalRegistry());
}

void CursorBuilder::OnDestroy() {
    Lock();
    // Start may not have run, in which case there is nothing to unsubscribe.
    if (subscribed)
        Bus().Unsubscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &CursorBuilder::OnBuildingChosen));
}

void CursorBuilder::Unlock() { blocked = false; }

void CursorBuilder::Lock() {
    blocked = true;
    Discard();
}

// A new choice replaces the building in hand. The old one is destroyed at no cost, since gold is
// charged only in Build.
void CursorBuilder::OnBuildingChosen(const Events::BuildingChosenEvent& event) {
    Discard();
    if (CameraMover* mover = cameraMover.Get()) mover->Lock();
    BuildingBehavior* behavior = event.GetBehavior();
    if (!behavior) {
        UnlockCameraMover();
        return;
    }
    // It waits here until the pointer first hits the building area.
    behavior->MoveTo(kHiddenPosition);
    buildingBehavior = behavior;
    // When the building cannot be paid for, the highlight stays off and the next unblocked update
    // cancels the placement.
    if (!IsCancelling()) SetHighlight(true);
    Play(AudioName::TakeBuilding);
}

// Lets BuildAtEndOfFrame tell whether a physics step has run since the last move.
void CursorBuilder::FixedUpdate() { ++fixedSteps; }

void CursorBuilder::Update() {
    if (blocked || !buildingBehavior) return;
    // Once released, the building must stay where it is until the coroutine has decided.
    if (Engine::RoutineScheduler::IsRunning(pendingBuild)) return;
    if (IsCancelling()) {
        Cancel();
        return;
    }
    if (Engine::Input::GetMouseButton(0)) FollowPointer();
    if (Engine::Input::GetMouseButtonUp(0)) Release();
}

// Asked on each update, so gold lost during the drag cancels it too. With no gold manager nothing
// can be paid, which also counts as cancelling.
bool CursorBuilder::IsCancelling() {
    GoldManager* gold = FindGoldManager();
    if (!gold) return true;
    return !gold->IsEnough(Price()) || Engine::Input::GetMouseButtonDown(1);
}

// A cost of 100 with a markup of 20 gives 120. Without a markup manager it is the bare cost, and
// without a config 0.
int CursorBuilder::Price() const {
    const BuildingBehavior* behavior = buildingBehavior.Get();
    const Building* building = behavior ? behavior->Building() : nullptr;
    const Config::BaseBuildingConfig* config = building ? building->Config() : nullptr;
    if (!config) return 0;
    const BuildingMarkupCostManager* markup = BuildingMarkupCostManager::Instance();
    return config->Cost() + (markup ? markup->WestMarkupCost() : 0);
}

void CursorBuilder::FollowPointer() {
    BuildingBehavior* holding = buildingBehavior.Get();
    // The ground under the interface is building area too; a building that followed the
    // press on a build button would stand under it, and a later tap off the building area
    // would place it there.
    if (PointerOverUI()) return;
    // Set before the ray is cast: leaving the interface counts even where no building area is hit,
    // and Release then no longer takes the press for a tap.
    wasOutside = true;
    Engine::Camera* camera = cam.Get();
    if (!camera) return;
    ray = camera->ScreenPointToRay(Engine::Input::mousePosition());
    Engine::RaycastHit hit;
    // On a miss the building keeps its last spot and canPlaceCurrentBuilding its last answer.
    if (!Engine::Physics::Raycast(ray, hit, kRayLength, buildingAreaLayer)) return;
    holding->MoveTo(Snap(hit.point, holding->OffsetY()));
    fixedStepsAtMove = fixedSteps;
    canPlaceCurrentBuilding = holding->CanBePlaced();
    holding->HighlightCanBePlaced(canPlaceCurrentBuilding);
}

// The first release over the interface, if the pointer never left it, is a tap and keeps the
// building in hand. A later release there, or one at a spot that cannot be built on, cancels.
void CursorBuilder::Release() {
    const bool overUI = PointerOverUI();
    if (overUI && !isBuildingByTapping && !wasOutside) {
        // Tapped the build button: the next press on the field drags the building.
        isBuildingByTapping = true;
        return;
    }
    if (overUI || !canPlaceCurrentBuilding) {
        Cancel();
        return;
    }
    pendingBuild = StartCoroutine(BuildAtEndOfFrame());
}

Engine::Routine CursorBuilder::BuildAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // The contacts seen so far may be those of the previous spot.
    co_await Engine::WaitUntil([this] { return fixedSteps != fixedStepsAtMove; });
    // Read again after the waits, because the building may be gone by now.
    BuildingBehavior* holding = buildingBehavior.Get();
    if (!holding) co_return;
    if (holding->CanBePlaced())
        Build();
    else
        Cancel();
}

void CursorBuilder::Build() {
    BuildingBehavior* holding = buildingBehavior.Get();
    SetHighlight(false);
    if (BuildingsLimitManager* limits = buildingLimitManager.Get()) limits->AddBuilding(team);
    // Price reads the building in hand, so the charge must come before the reference is reset;
    // afterwards it would be 0. A price of 120 is passed as -120.
    if (GoldManager* gold = FindGoldManager()) gold->MakeGoldChange(-Price(), Torvane::Team::Team1);
    Play(AudioName::BuildSucsesfull);
    holding->Place(team);
    ClearPlacement();
    buildingBehavior.Reset();
    UnlockCameraMover();
}

void CursorBuilder::Cancel() {
    if (BuildingBehavior* holding = buildingBehavior.Get()) holding->Destroy();
    ClearPlacement();
    SetHighlight(false);
    Play(AudioName::BuildFailure);
    // The hand is emptied before the event goes out, so subscribers find no placement in progress.
    buildingBehavior.Reset();
    Bus().Publish(Events::BuildCancelEvent());
    // The camera was locked for the placement; without this it would stay locked.
    UnlockCameraMover();
}

void CursorBuilder::Discard() {
    // A coroutine left running could otherwise go on to place a building chosen later.
    if (pendingBuild) StopCoroutine(pendingBuild);
    pendingBuild = {};
    if (BuildingBehavior* holding = buildingBehavior.Get()) holding->Destroy();
    buildingBehavior.Reset();
    ClearPlacement();
    SetHighlight(false);
}

// These flags belong to one building. A leftover wasOutside would make the next tap on a build
// button cancel instead of keeping the building in hand.
void CursorBuilder::ClearPlacement() {
    wasOutside = false;
    canPlaceCurrentBuilding = false;
    isBuildingByTapping = false;
}

void CursorBuilder::SetHighlight(bool shown) {
    if (Engine::GameObject* highlight = buildingAreaHightlight.Get()) highlight->SetActive(shown);
}

void CursorBuilder::Play(AudioName sound) {
    if (AudioManager* audio = audioManager.Get()) audio->Play(sound);
}

void CursorBuilder::UnlockCameraMover() {
    if (CameraMover* mover = cameraMover.Get()) mover->Unlock();
}

// Searches the registry again while the reference is empty, so a manager registered after Start is
// still found.
GoldManager* CursorBuilder::FindGoldManager() {
    if (GoldManager* gold = goldManager.Get()) return gold;
    goldManager = Core::FindManager<GoldManager>(
        Core::StateRegistry(),
        "CursorBuilder '{}': no GoldManager in the battle's registry; the building in hand cannot be paid for", name());
    return goldManager.Get();
}

bool CursorBuilder::PointerOverUI() const {
    if (const UserController* user = userController.Get()) return user->IsRaycastUI();
    return Engine::EventSystem::IsPointerOverUI();
}

}  // namespace Torvane
