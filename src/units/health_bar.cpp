#include "units/health_bar.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/core/transform.h"

namespace Torvane {

Engine::Color HealthBar::ColorAt(float factor, float threshold) {
    if (factor > threshold) return Engine::Color::Lerp(kYellow, kGreen, (factor - threshold) / threshold);
    return Engine::Color::Lerp(kRed, kYellow, factor / threshold);
}

void HealthBar::SetBarValue(float factor) {
    if (!progressBar) return;
    progressBar->SetFillAmount(factor);
    progressBar->color = ColorAt(factor, colorChangeThreshold);
}

void HealthBar::SetTeam(Torvane::Team side) {
    team = side;
    if (!canvas) return;
    // Mirroring the current offset on every call would flip a reused bar from side to side,
    // so the template's offset is remembered and each side's place derived from it.
    Engine::Transform& bar = canvas->transform();
    Engine::Vector3 p = bar.localPosition();
    if (!offsetCaptured) {
        templateOffsetX = p.x;
        offsetCaptured = true;
    }
    p.x = side == Torvane::Team::Team2 ? -templateOffsetX : templateOffsetX;
    bar.SetLocalPosition(p);
}

void HealthBar::Show(bool status) {
    if (canvas) canvas->SetEnabled(status);
}

}  // namespace Torvane
