/*
 * Keeps one process-wide reference to the current context, which the first live one to register
 * holds until it is reset or destroyed.
 */
#include "data/i_game_context.h"

#include "engine/core/ref.h"

namespace Torvane {

namespace {
Engine::Ref<IGameContext>& Instance() {
    static Engine::Ref<IGameContext> instance;
    return instance;
}
}  // namespace

IGameContext* IGameContext::Current() { return Instance().Get(); }

void IGameContext::Register(IGameContext& context) {
    if (!Instance()) Instance() = Engine::Ref<IGameContext>(&context);
}

void IGameContext::ResetCurrent() { Instance().Reset(); }

}  // namespace Torvane
