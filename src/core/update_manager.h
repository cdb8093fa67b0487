#pragma once

#include "core/i_update_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Torvane::Core {

/// A scene component that registers in the current state's registry when created and
/// forwards its own per-frame calls to the handlers subscribed to each list, in order.
class UpdateManager : public Engine::Behaviour, public IUpdateManager {
public:
    void SubscribeFixedUpdate(UpdateHandler handler) override { fixedUpdateHandlers.Subscribe(std::move(handler)); }
    void UnsubscribeFixedUpdate(const UpdateHandler& handler) override { fixedUpdateHandlers.Unsubscribe(handler); }
    void SubscribeUpdate(UpdateHandler handler) override { updateHandlers.Subscribe(std::move(handler)); }
    void UnsubscribeUpdate(const UpdateHandler& handler) override { updateHandlers.Unsubscribe(handler); }
    void SubscribeLateUpdate(UpdateHandler handler) override { lateUpdateHandlers.Subscribe(std::move(handler)); }
    void UnsubscribeLateUpdate(const UpdateHandler& handler) override { lateUpdateHandlers.Unsubscribe(handler); }

    void Awake() override;
    void FixedUpdate() override { fixedUpdateHandlers.Invoke(); }
    void Update() override { updateHandlers.Invoke(); }
    void LateUpdate() override { lateUpdateHandlers.Invoke(); }

private:
    Engine::Event<> fixedUpdateHandlers;
    Engine::Event<> updateHandlers;
    Engine::Event<> lateUpdateHandlers;
};

}  // namespace Torvane::Core
