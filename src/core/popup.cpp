#include "core/popup.h"

#include <utility>

#include "engine/core/game_object.h"

namespace Torvane::UI {

void Popup::Show() {
    gameObject().SetActive(true);
    OnOpen.Invoke();
}

void Popup::Close() {
    gameObject().SetActive(false);
    // Taken out before the call: a handler may show this popup again and subscribe for
    // that showing, and those subscriptions must survive this close.
    Engine::Event<> closed = std::move(OnClosed);
    Engine::Event<> opened = std::move(OnOpen);
    OnClosed = Engine::Event<>();
    OnOpen = Engine::Event<>();
    closed.Invoke();
}

}  // namespace Torvane::UI
