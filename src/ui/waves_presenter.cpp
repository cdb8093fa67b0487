/*
 * Shows how far the waves of a level have come, as text, a filled bar and an icon moving along it.
 * UpdateLabel does the whole refresh from the controller's counts; it runs once at the end of the
 * starting frame and again on each spawned wave. The event only triggers the refresh, its contents
 * are not read.
 */
#include "ui/waves_presenter.h"

#include <fmt/format.h>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/wave_spawned_event.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/i_waves_progress.h"

namespace Torvane::UI {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::WaveSpawnedEvent;

void WavesPresenter::Start() {
    EventBusController::I().Bus().Subscribe<WaveSpawnedEvent>(Engine::Delegate(this, &WavesPresenter::OnWaveSpawned));
    subscribed = true;
    transform().SetAsFirstSibling();
    StartCoroutine(UpdateAtEndOfFrame());
}

void WavesPresenter::OnDestroy() {
    if (!subscribed) return;
    EventBusController::I().Bus().Unsubscribe<WaveSpawnedEvent>(
        Engine::Delegate(this, &WavesPresenter::OnWaveSpawned));
}

Engine::Routine WavesPresenter::UpdateAtEndOfFrame() {
    // The first refresh waits, as the bar's width and the wave counts may not be ready while
    // objects are still starting.
    co_await Engine::WaitForEndOfFrame();
    UpdateLabel();
}

void WavesPresenter::OnWaveSpawned(const WaveSpawnedEvent&) { UpdateLabel(); }

void WavesPresenter::UpdateLabel() {
    const IWavesProgress* waves = wavesController.Get();
    if (!waves) {
        Engine::Debug::LogError("WavesPresenter '{}': wavesController is not set", gameObject().name);
        return;
    }
    // The count can be fractional. Bar and icon use it as it is, while the label cuts it: 2.5 of 5
    // reads "MONSTERS 2/5" with the bar at 0.5.
    const float current = waves->CurrentWaveCount();
    const int total = waves->WavesCount();
    if (Engine::Text* label = text.Get()) {
        // labelText can be edited, so its format is checked only at run time. Catching the error
        // here lets the bar and icon still update.
        try {
            label->SetText(fmt::format(fmt::runtime(labelText), static_cast<int>(current), total));
        } catch (const fmt::format_error& error) {
            Engine::Debug::LogError("WavesPresenter '{}': labelText \"{}\" is not a valid format: {}",
                                    gameObject().name, labelText, error.what());
        }
    }
    // A level without waves shows an empty bar rather than dividing by zero.
    const float share = total > 0 ? current / static_cast<float>(total) : 0.0f;
    Engine::Image* bar = wavesProgressImage.Get();
    if (bar) bar->SetFillAmount(share);
    Engine::Image* icon = wavesIcon.Get();
    // A missing image or a transform of another kind gives null, and then the icon is not moved.
    auto* iconRect = icon ? dynamic_cast<Engine::RectTransform*>(&icon->transform()) : nullptr;
    auto* barRect = bar ? dynamic_cast<Engine::RectTransform*>(&bar->transform()) : nullptr;
    if (iconRect && barRect) {
        // Width of one wave on the bar: 400 wide with 5 waves gives 80, so a count of 2 puts the
        // icon at x 200 - 40 = 160.
        const float step = total > 0 ? barRect->rect().width / static_cast<float>(total) : 0.0f;
        iconRect->anchoredPosition.x = step * current;
    }
}

}  // namespace Torvane::UI
