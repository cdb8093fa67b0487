#pragma once

#include <cmath>
#include <vector>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/spell_shape_drawn_event.h"
#include "engine/animation/particle_system.h"
#include "engine/math/plane.h"
#include "player/spell_fixture.h"
#include "player/spell_line_drawer.h"
#include "player/spell_shape_caster.h"

namespace Torvane::Testing {

using Stroke = std::vector<Engine::Vector2>;

/// The spell fixture seen through the duel's camera (beside the field, looking down at 45
/// degrees, the field's z running left to right on the screen), with the stroke drawer, its
/// trail, and the caster of drawn shapes. Strokes are drawn through the scripted mouse as a
/// person would: press, one frame per sample, release.
class SpellStrokeFixture : public SpellFixture {
protected:
    void SetUp() override {
        SpellFixture::SetUp();
        camera->transform().SetPosition({24, 26, 0});
        camera->transform().SetEulerAngles({45, -90, 0});
        camera->SetFieldOfView(50);

        Engine::GameObject& drawerObject = Engine::World::CreateGameObject("SpellLineDrawer");
        drawerObject.SetActive(false);
        Engine::GameObject& trailObject = Child(drawerObject, "Trail", {});
        auto& particles = trailObject.AddComponent<Engine::ParticleSystem>();
        particles.playOnAwake = false;
        drawer = &drawerObject.AddComponent<SpellLineDrawer>();
        drawer->particlesTrail = &trailObject;
        drawer->trailParticles = {&particles};
        drawer->userController = user;
        drawer->distanceTheshold = 10.0f;
        shapeCaster = &drawerObject.AddComponent<SpellShapeCaster>();
        shapeCaster->drawer = drawer;
        shapeCaster->userSpellCaster = userCaster;
        shapeCaster->raycastMask = Engine::LayerMask::GetMask("Map");
        drawerObject.SetActive(true);
        trail = &particles;

        Core::EventsBus::EventBusController::I().Bus().Subscribe<Events::SpellShapeDrawnEvent>(
            Engine::Delegate<void(const Events::SpellShapeDrawnEvent&)>(
                [this](const Events::SpellShapeDrawnEvent& e) { published.push_back(e.Points); }));
        drawer->OnShapeDrawn().Subscribe(Engine::Delegate<void(const DrawnSpellShape&)>(
            [this](const DrawnSpellShape& shape) { shapes.push_back(shape); }));
        Step(1);
    }

    /// Press on the first point, one frame on each next, release on the last.
    void Draw(const Stroke& stroke) {
        input->MouseDown(0, stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) input->MoveMouse(stroke[i]);
        input->MouseUp(0);
        while (!input->idle()) Step(1);
        Step(1);
    }

    /// `samples` points from `from` to `to`, each pushed off the straight way by up to
    /// `shake` pixels across it, alternating sides as a trembling hand would.
    static Stroke Line(Engine::Vector2 from, Engine::Vector2 to, int samples, float shake = 0.0f) {
        Stroke stroke;
        const Engine::Vector2 along = to - from;
        const Engine::Vector2 across = Engine::Vector2{-along.y, along.x}.normalized();
        for (int i = 0; i < samples; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(samples - 1);
            const float off = (i == 0 || i == samples - 1) ? 0.0f : shake * ((i % 3) - 1.0f);
            stroke.push_back(from + along * t + across * off);
        }
        return stroke;
    }

    /// A V with its tip at `tip`, arms `arm` pixels long opening `opening` degrees apart,
    /// turned `tilt` degrees anticlockwise from upright; drawn from the left arm's end.
    static Stroke V(Engine::Vector2 tip, float arm, float opening, float tilt, int samplesPerArm = 8) {
        constexpr float kDegrees = 3.14159265f / 180.0f;
        auto end = [&](float side) {
            const float a = (90.0f + tilt + side * opening / 2) * kDegrees;
            return tip + Engine::Vector2{std::cos(a), std::sin(a)} * arm;
        };
        Stroke stroke = Line(end(+1), tip, samplesPerArm);
        Stroke second = Line(tip, end(-1), samplesPerArm);
        stroke.insert(stroke.end(), second.begin() + 1, second.end());
        return stroke;
    }

    /// The ground point under a screen point.
    Engine::Vector3 GroundUnder(Engine::Vector2 screen) const {
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        float enter = 0;
        Engine::Plane({0, 1, 0}, {0, 0, 0}).Raycast(ray, enter);
        return ray.GetPoint(enter);
    }

    std::optional<SpellShapeType> LastShape() const {
        if (!drawer->LastShape()) return std::nullopt;
        return drawer->LastShape()->type;
    }

    SpellLineDrawer* drawer = nullptr;
    SpellShapeCaster* shapeCaster = nullptr;
    Engine::ParticleSystem* trail = nullptr;
    std::vector<std::vector<Engine::Vector3>> published;
    std::vector<DrawnSpellShape> shapes;
};

}  // namespace Torvane::Testing
