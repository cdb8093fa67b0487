/*
 * The castle positions are reached through one shared reference that Awake fills, so I() has a
 * provider to return only after an Awake has run. The getters turn a position left unset into an
 * exception that names the field.
 */
#include "units/castles_pos_provider.h"

#include <stdexcept>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Torvane {

namespace {

// A function-local static is built at its first use, so it exists however early Awake or I() is
// called.
Engine::Ref<CastlesPosProvider>& Instance() {
    static Engine::Ref<CastlesPosProvider> instance;
    return instance;
}

Engine::Transform& Required(Engine::Transform* position, const char* field) {
    if (!position) throw std::logic_error(std::string("CastlesPosProvider: ") + field + " is not set");
    return *position;
}

}  // namespace

CastlesPosProvider* CastlesPosProvider::I() { return Instance().Get(); }

// A later provider simply replaces the earlier one.
void CastlesPosProvider::Awake() { Instance() = Engine::Ref<CastlesPosProvider>(this); }

Engine::Transform& CastlesPosProvider::GetPlayerCastlePos() const { return Required(userCastlePos, "userCastlePos"); }

Engine::Transform& CastlesPosProvider::GetBotCastlePos() const { return Required(botCastlePos, "botCastlePos"); }

}  // namespace Torvane
