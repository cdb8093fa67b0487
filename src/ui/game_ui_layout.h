#pragma once

#include <vector>

#include "core/ui_layout.h"
#include "engine/core/ref.h"

namespace Torvane::GameUI {

/// The battle interface as one layout: showing or hiding it shows or hides its parts too.
class GameUILayout : public Core::UILayout {
public:
    // Editor fields.
    std::vector<Engine::Ref<Core::UILayout>> parts;

    /// Itself, then every part.
    void Show() override;
    /// Itself, then every part.
    void Hide() override;
};

}  // namespace Torvane::GameUI
