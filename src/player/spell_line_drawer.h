#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/race.h"
#include "engine/core/event.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "player/spell_shape_detector.h"
#include "player/user_ability.h"

namespace Torvane::Engine {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class BuildCancelEvent;
class BuildingChosenEvent;
class BuildingClickedEvent;
class BuildingDeselectedEvent;
class BuildingPlacedEvent;
class GameSetReadyEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {

class SpellsCaster;
class UserController;

/// A stroke the drawer recognised.
struct DrawnSpellShape {
    SpellShapeType type = SpellShapeType::Point;
    Engine::Vector3 worldCenter;   // the mean of the stroke's world points
    Engine::Vector2 screenCenter;  // that mean on the screen
};

/// Lets the user draw a stroke with one finger over the battlefield: a particle trail
/// follows the finger, the stroke is sampled in screen pixels, and at the release the
/// samples are put into the world (kProjectionDistance in front of the camera) and handed
/// to the shape detectors in order; the first that accepts names the shape. A recognised
/// stroke publishes SpellShapeDrawnEvent with its points and raises OnShapeDrawn.
///
/// Nothing is drawn while a building is in hand or selected, while the pointer is over the
/// interface, or for a press on one of the user's buildings or on the build bar's corner of
/// the screen (right of its first third, in its bottom fifth). Locked until the game sets
/// are ready.
class SpellLineDrawer : public Core::UserAbility {
public:
    // Editor fields.
    Engine::Ref<Engine::GameObject> particlesTrail;              // follows the finger
    std::vector<Engine::Ref<Engine::ParticleSystem>> trailParticles;
    Engine::Ref<SpellsCaster> spellsCaster;                     // not read
    float distanceTheshold = 10.0f;                              // pixels between stored samples
    Engine::Ref<UserController> userController;                  // the interface hit test
    Engine::LayerMask mask;                                      // not read

    static constexpr float kProjectionDistance = 20.0f;  // world units in front of the camera
    static constexpr float kPressRayLength = 100.0f;

    void Unlock() override { locked = false; }
    void Lock() override { locked = true; }

    /// Runs the detectors over the last stroke's world points.
    void DetectAndCastSpell();

    /// Raised for every recognised stroke, after SpellShapeDrawnEvent.
    Engine::Event<const DrawnSpellShape&>& OnShapeDrawn() { return onShapeDrawn; }

    bool Locked() const { return locked; }
    bool IsDrawing() const { return isDrawing; }
    const std::vector<Engine::Vector2>& ScreenPoints() const { return screenPoints; }
    /// The last stroke's world points (the detectors may have changed them).
    const std::vector<Engine::Vector3>& WorldPoints() const { return worldPoints; }
    const std::vector<std::unique_ptr<SpellShapeDetector>>& ShapesDetectors() const { return shapesDetectors; }
    /// The last finished stroke's shape, or nothing when no detector accepted it.
    const std::optional<DrawnSpellShape>& LastShape() const { return lastShape; }
    Torvane::Race PlayerRace() const { return playerRace; }
    Engine::Camera* CastCamera() const { return castCamera.Get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameSetReady(const Core::EventsBus::Events::GameSetReadyEvent& event);
    void OnBuildingChosen(const Core::EventsBus::Events::BuildingChosenEvent& event);
    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& event);
    void OnBuildCancel(const Core::EventsBus::Events::BuildCancelEvent& event);
    void OnBuildingClicked(const Core::EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const Core::EventsBus::Events::BuildingDeselectedEvent& event);

    /// False for a press that belongs to building selection or the build bar.
    bool PressMayDraw(Engine::Vector2 p);
    void StartTrail();
    void StopTrail();
    void MoveTrail(Engine::Vector2 p);
    Engine::Vector3 Project(Engine::Vector2 p) const;
    bool PointerOverUI() const;

    std::vector<Engine::Vector2> screenPoints;
    std::vector<Engine::Vector3> worldPoints;
    bool isDrawing = false;
    bool locked = true;
    bool buildingNow = false;
    bool firstTouchInScrollArea = false;
    bool buildingSelected = false;
    Engine::Ref<Engine::Camera> castCamera;
    std::vector<std::unique_ptr<SpellShapeDetector>> shapesDetectors;
    Torvane::Race playerRace = Torvane::Race::None;
    std::optional<DrawnSpellShape> lastShape;
    Engine::Event<const DrawnSpellShape&> onShapeDrawn;
};

}  // namespace Torvane
