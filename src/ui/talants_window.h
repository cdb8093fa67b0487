#pragma once

#include "engine/core/ref.h"
#include "ui/warleader_window.h"

namespace Torvane {

class TalantScreenManager;

/// The talent screen as a menu window: the four card slots and the talents owned per unit
/// kind. It fades like the warleader window, so the cards count down while it is closed;
/// opening it fills the talent fields afresh.
class TalantsWindow : public WarleaderWindow {
public:
    Engine::Ref<TalantScreenManager> talantScreenManager;

    void OnWindowOpen() override;
};

}  // namespace Torvane
