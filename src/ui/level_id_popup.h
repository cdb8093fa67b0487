#pragma once

#include <array>
#include <string>

#include "engine/ref.h"
#include "engine/routine.h"
#include "match/waves_scene_controller.h"
#include "ui/popup.h"

namespace Torvane::Engine {
class CanvasGroup;
class Image;
}  // namespace Torvane::Engine

namespace Torvane::UI {

/// The large level number that fades in a wave level: one or two digit pictures, shown for
/// five seconds while the group fades out over three.
class LevelIdPopup : public Popup, public ILevelIdPopup {
public:
    static constexpr float kShowSeconds = 5.0f;
    static constexpr float kFadeSeconds = 3.0f;

    std::array<std::string, 10> digitIcons;  // sprite names, index = digit
    Engine::Ref<Engine::Image> firstDigitImage;
    Engine::Ref<Engine::Image> secondDigitImage;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    /// Above 9: the tens in the first image and the ones in the second; otherwise the one
    /// digit in the first image and the second hidden.
    void SetLevelLabel(int level) override;
    /// Shown at full alpha, closed after kShowSeconds.
    void Show() override;
    void Update() override;

private:
    Engine::Routine CloseLater();
    void ShowDigit(const Engine::Ref<Engine::Image>& image, int digit);

    Engine::RoutineHandle closing;
};

}  // namespace Torvane::UI
