/*
 * Keeps the holder woken last in one shared reference, which Awake overwrites.
 */
#include "data/units_config_holder.h"

#include "engine/core/ref.h"

namespace Torvane {

namespace {

Engine::Ref<UnitsConfigHolder>& Instance() {
    static Engine::Ref<UnitsConfigHolder> instance;
    return instance;
}

}  // namespace

UnitsConfigHolder* UnitsConfigHolder::I() { return Instance().Get(); }

void UnitsConfigHolder::Awake() { Instance() = Engine::Ref<UnitsConfigHolder>(this); }

void UnitsConfigHolder::OnDestroy() {
    // An older holder destroyed after a newer one woke must leave the newer one's reference in
    // place.
    if (Instance().Get() == this) Instance().Reset();
}

}  // namespace Torvane
