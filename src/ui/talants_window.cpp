/*
 * Opening shows the window through the base class first, then runs Init on the talent screen, if
 * one is set.
 */
#include "ui/talants_window.h"

#include "progression/talant_screen_manager.h"

namespace Torvane {

void TalantsWindow::OnWindowOpen() {
    WarleaderWindow::OnWindowOpen();
    if (TalantScreenManager* screen = talantScreenManager.Get()) screen->Init();
}

}  // namespace Torvane
