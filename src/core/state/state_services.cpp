/*
 * Holds one shared set of hooks, built from defaults on the first call of Current and changed in
 * place by whoever assigns to it. The defaults log their subsystem's name and let the caller carry
 * on.
 */
#include "core/state/state_services.h"

#include <set>
#include <string>

#include "engine/core/debug.h"

namespace Torvane::Core::State {

namespace {
// Said once per run and hook, so a missing subsystem is visible without flooding the log.
void Missing(const char* what) {
    static std::set<std::string> said;
    // insert reports true only for a new text. The set is not emptied by Reset, so a restored
    // default stays quiet if it has already spoken.
    if (said.insert(what).second) Engine::Debug::Log("{} is not part of this build yet; skipped", what);
}

StateServices Defaults() {
    StateServices s;
    s.stopAllSounds = [] { Missing("audio manager (stop all sounds)"); };
    s.readDuelConfig = [](std::function<void()> arrived) {
        Missing("duel configuration provider");
        // Called at once, so the state goes on to load its scene without a document.
        arrived();
    };
    s.readTutorialConfig = [](std::function<void()> arrived) {
        Missing("tutorial configuration provider");
        arrived();
    };
    s.prepareTutorialGameSet = [] {
        Missing("tutorial game set (race and warleader configuration)");
        return true;
    };
    s.installDependencies = [](ManagerHolder&) { Missing("user progress controller"); };
    s.registerEffectsConfig = [](ManagerHolder&) { Missing("effects configuration"); };
    s.stopMenuMusicRoutines = [] { Missing("main menu music player"); };
    return s;
}
}  // namespace

StateServices& StateServices::Current() {
    static StateServices services = Defaults();
    return services;
}

// Assigns into the same object, so references obtained from Current stay valid and see the
// defaults again.
void StateServices::Reset() { Current() = Defaults(); }

}  // namespace Torvane::Core::State
