/*
 * Fills the application states' service hooks with functions that mostly work on the game context.
 * Both document hooks share one path: a provider reads the document, the result is stored in the
 * context, and only then is the waiting state told. The tutorial hook builds the user's set from
 * the Kingdom race asset and a warleader entry, and the effects hook hands an asset to the state's
 * manager holder.
 */
#include "match/match_services.h"

#include <memory>
#include <utility>

#include "core/state/state_services.h"
#include "core/manager_holder.h"
#include "data/effects_config.h"
#include "data/local_xml_game_config_provider.h"
#include "data/race_config.h"
#include "engine/core/debug.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "data/warleader.h"
#include "progression/warleaders_config.h"

namespace Torvane {

namespace {

// The document goes into the game context; without a context or a readable document the
// state is never told, so it does not load its scene.
template <class Read>
void ReadInto(const char* what, std::function<void()> arrived, Read read) {
    GameContext* context = GameContext::I();
    if (!context) {
        Engine::Debug::LogError("{}: there is no game context to read the document into", what);
        return;
    }
    Services::LocalXMLGameConfigProvider provider;
    // The context is captured as a plain pointer, so it must still exist when the read completes.
    // Storing the document before calling arrived lets whatever that call starts find it in the
    // context.
    read(provider, [context, arrived = std::move(arrived)](Data::GameConfigData config) {
        context->SetGameConfig(std::move(config));
        arrived();
    });
}

const RaceConfig* FindRace(Race race) {
    for (RaceConfig* config : GameAssets::I().All<RaceConfig>())
        if (config->Race() == race) return config;
    // Null means that no loaded race asset matches; the caller has to check for it.
    return nullptr;
}

// The user's set of the very first tutorial: the Kingdom race and castle, and a warleader
// with the statistics of Warleader1's first level.
bool PrepareTutorialGameSet() {
    GameContext* context = GameContext::I();
    if (!context) {
        Engine::Debug::LogError("tutorial: there is no game context for the tutorial's game set");
        return false;
    }
    const RaceConfig* race = FindRace(Race::Kingdom);
    if (!race) {
        Engine::Debug::LogError("tutorial: no race asset for Kingdom; the tutorial cannot start");
        return false;
    }
    const Warleaders::WarleaderConfig* entry =
        context->warleadersConfig ? context->warleadersConfig->GetWarleadersConfig(Warleaders::WarleaderId::Warleader1)
                                  : nullptr;
    if (!entry || entry->Levels.empty()) {
        Engine::Debug::LogError("tutorial: Warleader1 has no level; the tutorial cannot start");
        return false;
    }
    auto warleader = std::make_shared<Warleaders::Warleader>(entry->Levels.front().Stats);
    auto user = std::make_shared<PlayerGameSet>(race->Race(), race->CastleConfig(), std::move(warleader));
    // The tutorial has no opponent set, so the second side is null. The context is changed only
    // here, after all the checks, so a failure leaves its old set in place.
    context->SetGameSet(Core::Data::GameSet(std::move(user), nullptr));
    return true;
}

}  // namespace

void InstallMatchServices() {
    auto& services = Core::State::StateServices::Current();
    services.readDuelConfig = [](std::function<void()> arrived) {
        ReadInto("duel", std::move(arrived),
                 [](Services::LocalXMLGameConfigProvider& p, auto done) { p.GetConfig(std::move(done)); });
    };
    services.readTutorialConfig = [](std::function<void()> arrived) {
        ReadInto("tutorial", std::move(arrived),
                 [](Services::LocalXMLGameConfigProvider& p, auto done) { p.GetTutorialConfig(std::move(done)); });
    };
    // Captures the hook installed so far and runs it first; if it refuses, no set is built. An
    // empty hook counts as agreement. A hook assigned after this call would replace this one
    // instead of joining it.
    services.prepareTutorialGameSet = [check = services.prepareTutorialGameSet] {
        return (!check || check()) && PrepareTutorialGameSet();
    };
    services.registerEffectsConfig = [](Core::ManagerHolder& state) {
        // The asset is looked up when the hook runs, not when it is installed.
        if (EffectsConfig* effects = GameAssets::I().Find<EffectsConfig>("Effects"))
            state.AddManager(effects);
        else
            Engine::Debug::LogError("ConfigsController: no EffectsConfig asset \"Effects\"; skills find no effects");
    };
}

}  // namespace Torvane
