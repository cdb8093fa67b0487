#pragma once

#include "engine/core/delegate.h"

namespace Torvane::Core {

using UpdateHandler = Engine::Delegate<void()>;

/// Relays the engine's fixed-step, frame and late-frame calls to subscribed handlers.
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;
    virtual void SubscribeFixedUpdate(UpdateHandler handler) = 0;
    virtual void UnsubscribeFixedUpdate(const UpdateHandler& handler) = 0;
    virtual void SubscribeUpdate(UpdateHandler handler) = 0;
    virtual void UnsubscribeUpdate(const UpdateHandler& handler) = 0;
    virtual void SubscribeLateUpdate(UpdateHandler handler) = 0;
    virtual void UnsubscribeLateUpdate(const UpdateHandler& handler) = 0;
};

}  // namespace Torvane::Core
