/*
 * The bar finds its BuildingStats in Start, redraws when the stats report damage or a new maximum,
 * and turns towards the camera every frame. Without stats it never subscribes, and OnDestroy then
 * has nothing to undo.
 */
#include "buildings/building_health_bar.h"

#include "buildings/building_stats.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"

namespace Torvane {

void BuildingHealthBar::Start() {
    stats = GetComponentInParent<BuildingStats>(true);
    if (!stats) {
        Engine::Debug::LogError("BuildingHealthBar on \"{}\": no BuildingStats among its parents; the bar stays hidden",
                                name());
        return;
    }
    stats->OnDamaged.Subscribe(Engine::Delegate(this, &BuildingHealthBar::UpdateBar));
    stats->OnInit.Subscribe(Engine::Delegate(this, &BuildingHealthBar::UpdateBar));
    if (Engine::Camera* camera = Engine::Camera::main()) cameraTr = &camera->transform();
    // A building in the user's hand still has its template's layer here.
    SetTeam(static_cast<Torvane::Team>(stats->gameObject().layer()));
}

void BuildingHealthBar::OnDestroy() {
    if (!stats) return;
    stats->OnDamaged.Unsubscribe(Engine::Delegate(this, &BuildingHealthBar::UpdateBar));
    stats->OnInit.Unsubscribe(Engine::Delegate(this, &BuildingHealthBar::UpdateBar));
}

void BuildingHealthBar::UpdateBar() {
    // A maximum of 0 would make the share NaN.
    const int maxHp = stats->MaxHp();
    // Converted to float before dividing, since whole numbers would drop the fraction: 150 of 200
    // gives 0.75, not 0.
    SetBarValue(maxHp > 0 ? static_cast<float>(stats->Hp()) / static_cast<float>(maxHp) : 0.0f);
    Show(true);
}

void BuildingHealthBar::Update() {
    Engine::Transform* eye = cameraTr.Get();
    if (!eye) return;
    const Engine::Vector3 at = eye->position();
    Engine::Transform& bar = transform();
    // The aim point takes the camera's x and y but the bar's own z, so the direction has no z
    // part.
    bar.LookAt(Engine::Vector3(at.x, at.y, bar.position().z));
}

}  // namespace Torvane
