#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "core/popup.h"

namespace Torvane::UI {

/// Collects the popups of its subtree and hands out the first of a requested class.
class PopupManager : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Popup>> popups;

    /// The first popup that is a T (derived classes count), or null.
    template <typename T>
    T* GetPopup() const {
        for (const auto& ref : popups)
            if (auto* p = dynamic_cast<T*>(ref.Get())) return p;
        return nullptr;
    }

    /// Registers in the current state's registry and collects every Popup below its
    /// object, inactive ones included, in hierarchy order.
    void Awake() override;
};

}  // namespace Torvane::UI
