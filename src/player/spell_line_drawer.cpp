/*
 * Turns a press, drag and release into a recognised shape. Update lets PressMayDraw accept or
 * refuse the press, collects pixel samples in screenPoints while the button is held, and at the
 * release projects them into worldPoints for DetectAndCastSpell, which reports a match on the
 * event bus and through onShapeDrawn. The bus handlers set the flags that Update tests first;
 * while one of them blocks drawing, each frame drops the samples gathered so far.
 */
#include "player/spell_line_drawer.h"

#include "buildings/building.h"
#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/spell_shape_drawn_event.h"
#include "data/events/game_set_ready_event.h"
#include "data/player_game_set.h"
#include "data/team.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "player/line_shape_detector.h"
#include "player/point_shape_detector.h"
#include "player/user_controller.h"
#include "player/v_shape_detector.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

}  // namespace

void SpellLineDrawer::Awake() {
    castCamera = Engine::Camera::main();
    Bus().Subscribe<Events::GameSetReadyEvent>(Engine::Delegate(this, &SpellLineDrawer::OnGameSetReady));
    Bus().Subscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingChosen));
    Bus().Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingPlaced));
    Bus().Subscribe<Events::BuildCancelEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildCancel));
    Bus().Subscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingClicked));
    Bus().Subscribe<Events::BuildingDeselectedEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingDeselected));
    // The order is the priority: the first detector that accepts a stroke names it.
    shapesDetectors.clear();
    shapesDetectors.push_back(std::make_unique<PointShapeDetector>());
    shapesDetectors.push_back(std::make_unique<VShapeDetector>());
    shapesDetectors.push_back(std::make_unique<LineShapeDetector>());
    if (Engine::GameObject* trail = particlesTrail.Get()) trail->SetActive(false);
}

// Each call builds the same object and method pair as in Awake, so a subscription added there
// needs its counterpart here; otherwise the bus could call into a destroyed drawer.
void SpellLineDrawer::OnDestroy() {
    Bus().Unsubscribe<Events::GameSetReadyEvent>(Engine::Delegate(this, &SpellLineDrawer::OnGameSetReady));
    Bus().Unsubscribe<Events::BuildingChosenEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingChosen));
    Bus().Unsubscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingPlaced));
    Bus().Unsubscribe<Events::BuildCancelEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildCancel));
    Bus().Unsubscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &SpellLineDrawer::OnBuildingClicked));
    Bus().Unsubscribe<Events::BuildingDeselectedEvent>(
        Engine::Delegate(this, &SpellLineDrawer::OnBuildingDeselected));
}

void SpellLineDrawer::OnGameSetReady(const Events::GameSetReadyEvent& event) {
    // Without a user set playerRace keeps its earlier value, Race::None at first, yet drawing is
    // unlocked all the same.
    if (event.gameSet.userGameSet) playerRace = event.gameSet.userGameSet->Race();
    Unlock();
}
void SpellLineDrawer::OnBuildingChosen(const Events::BuildingChosenEvent&) { buildingNow = true; }
void SpellLineDrawer::OnBuildingPlaced(const Events::BuildingPlacedEvent&) { buildingNow = false; }
void SpellLineDrawer::OnBuildCancel(const Events::BuildCancelEvent&) { buildingNow = false; }
void SpellLineDrawer::OnBuildingClicked(const Events::BuildingClickedEvent&) { buildingSelected = true; }
void SpellLineDrawer::OnBuildingDeselected(const Events::BuildingDeselectedEvent&) { buildingSelected = false; }

void SpellLineDrawer::Update() {
    // firstTouchInScrollArea is left alone here, so a finger still down when the block ends goes
    // on sampling, starting from an empty list.
    if (buildingSelected || locked || buildingNow || PointerOverUI()) {
        StopTrail();
        return;
    }
    // The scene's camera may wake after the drawer.
    if (!castCamera) castCamera = Engine::Camera::main();
    const Engine::Vector2 p = Engine::Input::mousePosition();
    const bool pressed = Engine::Input::GetMouseButtonDown(0);
    if (pressed) {
        if (!PressMayDraw(p)) return;
    } else if (!firstTouchInScrollArea) {
        return;
    }
    if (pressed) {
        screenPoints.push_back(p);
        StartTrail();
    }
    if (Engine::Input::GetMouseButton(0)) {
        // The press point is already stored, so on that frame the distance is 0 and it is not
        // added twice. With a threshold of 10, after (100, 100) the point (103, 104) is 5 pixels
        // away and skipped, while (106, 108) is exactly 10 away and stored. The empty test covers
        // a list cleared by a block in mid-stroke.
        if (screenPoints.empty() || Engine::Vector2::Distance(p, screenPoints.back()) >= distanceTheshold)
            screenPoints.push_back(p);
        MoveTrail(p);
    }
    if (Engine::Input::GetMouseButtonUp(0)) {
        // The samples must be projected before StopTrail, which empties screenPoints. Detection
        // comes last, when isDrawing is already false and the trail hidden, so handlers of the
        // shape events find the finished stroke put away.
        std::vector<Engine::Vector3> projected;
        projected.reserve(screenPoints.size());
        for (Engine::Vector2 sample : screenPoints) projected.push_back(Project(sample));
        worldPoints = std::move(projected);
        firstTouchInScrollArea = false;
        StopTrail();
        DetectAndCastSpell();
    }
}

bool SpellLineDrawer::PressMayDraw(Engine::Vector2 p) {
    if (Engine::Camera* camera = castCamera.Get()) {
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(camera->ScreenPointToRay(p), hit, kPressRayLength)) {
            Engine::Collider* collider = hit.collider.Get();
            Engine::GameObject* object = collider ? &collider->gameObject() : nullptr;
            if (object && object->GetComponent<Building>() && object->layer() == static_cast<int>(Team::Team1))
                return false;
        }
    }
    // The build bar's corner: integer thirds and fifths of the screen.
    const int width = Engine::Screen::width(), height = Engine::Screen::height();
    // On a 1920 x 1080 screen the limits are 640 and 216: (700, 200) is refused, while (600, 200)
    // and (700, 216) may draw.
    if (p.x > static_cast<float>(width / 3) && p.y < static_cast<float>(height / 5)) {
        firstTouchInScrollArea = false;
        return false;
    }
    firstTouchInScrollArea = true;
    return true;
}

void SpellLineDrawer::DetectAndCastSpell() {
    lastShape.reset();
    if (worldPoints.empty()) return;
    const std::vector<Engine::Vector3> stroke = worldPoints;  // before any detector changes them
    // The detectors share worldPoints, so one that rejects the stroke may still have altered what
    // the next one examines.
    for (const std::unique_ptr<SpellShapeDetector>& detector : shapesDetectors) {
        Engine::Vector3 center;
        if (!detector->PointsFitShape(worldPoints, center)) continue;
        lastShape = DrawnSpellShape{detector->ShapeType(), center, detector->CenterScreenPoint()};
        break;
    }
    // An unrecognised stroke ends here: lastShape stays empty and neither event goes out.
    if (!lastShape) return;
    Bus().Publish(Events::SpellShapeDrawnEvent(stroke));
    const DrawnSpellShape shape = *lastShape;  // a handler may start the next stroke
    onShapeDrawn.Invoke(shape);
}

void SpellLineDrawer::StartTrail() {
    for (const Engine::Ref<Engine::ParticleSystem>& ref : trailParticles)
        if (Engine::ParticleSystem* particles = ref.Get()) {
            particles->SetTime(0.0f);
            particles->Play();
        }
    isDrawing = true;
}

// Runs on every blocked frame as well as at the release, so it must bear repetition. It also
// discards the samples, which makes it the way to abandon a stroke.
void SpellLineDrawer::StopTrail() {
    for (const Engine::Ref<Engine::ParticleSystem>& ref : trailParticles)
        if (Engine::ParticleSystem* particles = ref.Get()) {
            particles->Clear();
            particles->SetTime(0.0f);
            particles->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        }
    screenPoints = {};
    isDrawing = false;
    if (Engine::GameObject* trail = particlesTrail.Get(); trail && trail->activeSelf()) trail->SetActive(false);
}

void SpellLineDrawer::MoveTrail(Engine::Vector2 p) {
    Engine::GameObject* trail = particlesTrail.Get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (!trail || !camera) return;
    // The position is set before the object is switched on, so the trail does not show up for a
    // moment where the previous stroke ended.
    trail->transform().SetPosition(camera->ScreenToWorldPoint({p.x, p.y, kProjectionDistance}));
    if (!trail->activeSelf()) trail->SetActive(true);
}

Engine::Vector3 SpellLineDrawer::Project(Engine::Vector2 p) const {
    const Engine::Camera* camera = castCamera.Get();
    // Without a camera the pixels themselves serve as world units on the z = 0 plane: (320, 240)
    // becomes (320, 240, 0).
    return camera ? camera->ScreenToWorldPoint({p.x, p.y, kProjectionDistance}) : Engine::Vector3{p.x, p.y, 0.0f};
}

bool SpellLineDrawer::PointerOverUI() const {
    // The user controller's own test replaces the event system's when one is set.
    if (const UserController* user = userController.Get()) return user->IsRaycastUI();
    return Engine::EventSystem::IsPointerOverUI();
}

}  // namespace Torvane
