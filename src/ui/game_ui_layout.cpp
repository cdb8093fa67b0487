/*
 * Passes each Show or Hide on to the listed parts after the base layout, skipping empty references
 * and itself, which would recurse endlessly.
 */
#include "ui/game_ui_layout.h"

namespace Torvane::GameUI {

void GameUILayout::Show() {
    UILayout::Show();
    for (const auto& ref : parts)
        if (Core::UILayout* part = ref.Get(); part && part != this) part->Show();
}

void GameUILayout::Hide() {
    UILayout::Hide();
    for (const auto& ref : parts)
        if (Core::UILayout* part = ref.Get(); part && part != this) part->Hide();
}

}  // namespace Torvane::GameUI
