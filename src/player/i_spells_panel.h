#pragma once

#include <vector>

#include "engine/core/event.h"

namespace Torvane {
class UserController;
struct SpellAsset;
}  // namespace Torvane

namespace Torvane::UI {

/// What the user's spell caster needs of the spell panel: show the race's spells and tell
/// which one was pressed. The panel implements it.
class ISpellsPanel {
public:
    virtual ~ISpellsPanel() = default;
    /// Shows the first three of `spells`, in order; the assets outlive the panel's use.
    virtual void Init(const std::vector<const SpellAsset*>& spells, UserController* userController) = 0;
    /// Raised with the asset of a pressed spell button.
    virtual Engine::Event<const SpellAsset&>& OnSpellClicked() = 0;
};

}  // namespace Torvane::UI
