/*
 * Draws talents at random by weight and keeps the unit configurations in step with the levels
 * owned. StartGenerating picks a kind through Draw and GenerateTalant, publishes the talent,
 * passes the changed lists back to the progress record and calls UpdateTalants. Levels and weights
 * live in that record, and the code here works on them in place through pointers. Start has to run
 * before a draw, because it finds the record and counts maxLevels, which is 0 until then.
 */
#include "progression/talants_generator.h"

#include <numeric>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/ability_generated_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "data/passive_ability.h"
#include "data/unit_configs_config.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "progression/player_progress.h"

namespace Torvane {

void TalantsGenerator::Awake() {
    if (auto* states = Core::State::AppStateController::I()) {
        states->GlobalManagerHolder().AddManager(this);
        registered = true;
    } else {
        Engine::Debug::LogError("TalantsGenerator: no AppStateController to register with");
    }
}

void TalantsGenerator::Start() {
    if (!playerProgress)
        if (auto* states = Core::State::AppStateController::I())
            playerProgress = states->GlobalManagerHolder().GetManager<PlayerProgress>();
    if (!playerProgress) Engine::Debug::LogError("TalantsGenerator: no PlayerProgress; no talents are drawn or attached");
    maxLevels = 0;
    // Element 0 of each list is not a level, so a list of 4 abilities adds 3; empty lists are
    // skipped, as they would add -1.
    for (const PassiveAbility* passive : passiveAbilities)
        if (passive && !passive->abilities.empty()) maxLevels += static_cast<int>(passive->abilities.size()) - 1;
    UpdateTalants();
}

void TalantsGenerator::OnDestroy() { maxLevels = 0; }

// Points into the record itself, so GenerateTalant's changes are visible there at once; null
// without a record.
std::vector<int>* TalantsGenerator::Weights() const {
    PlayerProgress* progress = playerProgress.Get();
    return progress ? &progress->Data().Weights : nullptr;
}

std::vector<int>* TalantsGenerator::Levels() const {
    PlayerProgress* progress = playerProgress.Get();
    return progress ? &progress->Data().TalantLevels : nullptr;
}

// The search runs to the end, so of two entries with the same kind the later one wins, while
// GroupOf returns the first match.
const PassiveAbility* TalantsGenerator::PassiveOf(int kind) const {
    const PassiveAbility* found = nullptr;
    for (const PassiveAbility* passive : passiveAbilities)
        if (passive && static_cast<int>(passive->unitKind) == kind) found = passive;
    return found;
}

int TalantsGenerator::LevelsOf(int kind) const {
    const PassiveAbility* passive = PassiveOf(kind);
    return passive ? static_cast<int>(passive->abilities.size()) : 0;
}

const UnitConfigsConfig* TalantsGenerator::GroupOf(Config::UnitKind kind) const {
    for (const UnitConfigsConfig* group : unitConfigs)
        if (group && group->unitKind == kind) return group;
    return nullptr;
}

int TalantsGenerator::CurrLevels() const {
    const std::vector<int>* levels = Levels();
    return levels ? std::accumulate(levels->begin(), levels->end(), 0) : 0;
}

int TalantsGenerator::Draw(const std::vector<int>& weights) const {
    // r in 0..S: the first kind whose running sum reaches r, so r = 0 always gives kind 0.
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    // With weights {4, 2, 2} r is 0 to 8: kind 0 takes 0 to 4, kind 1 takes 5 and 6, kind 2 takes
    // 7 and 8. A later kind of weight 0 does not raise the running sum and so is never chosen.
    const int r = Engine::Random::Range(0, sum + 1);
    int running = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        running += weights[k];
        if (running >= r) return static_cast<int>(k);
    }
    return static_cast<int>(weights.size()) - 1;
}

bool TalantsGenerator::GenerateTalant(int kind) {
    std::vector<int>* weights = Weights();
    std::vector<int>* levels = Levels();
    if (!weights || !levels || kind < 0 || kind >= static_cast<int>(weights->size()) ||
        kind >= static_cast<int>(levels->size()))
        return false;
    // A divisor of 0 or less counts as 1, which avoids dividing by zero. The division is between
    // integers: with 2, a weight of 5 drops to 2 and a weight of 1 drops to 0.
    const int fraction = defaultFraction > 0 ? defaultFraction : 1;
    (*weights)[kind] /= fraction;
    const int level = ++(*levels)[kind];
    // The new level is an index into the kind's abilities: with 4 of them, going from 2 to 3 is
    // accepted, while going from 3 to 4 is undone.
    if (level >= LevelsOf(kind)) {
        // Exhausted: as if it had not been drawn.
        (*weights)[kind] *= fraction;
        --(*levels)[kind];
        return false;
    }
    return true;
}

std::optional<Config::UnitKind> TalantsGenerator::StartGenerating() {
    std::vector<int>* weights = Weights();
    std::vector<int>* levels = Levels();
    if (!weights || !levels) {
        Engine::Debug::LogError("TalantsGenerator: no progress record; no talent drawn");
        return std::nullopt;
    }
    // The shorter length bounds the loop, so both lists can be indexed by k.
    const int kinds = static_cast<int>(std::min(weights->size(), levels->size()));
    std::vector<int> open;  // kinds with a level left
    for (int k = 0; k < kinds; ++k)
        if ((*levels)[k] + 1 < LevelsOf(k)) open.push_back(k);
    // Leaving here keeps the redraw loop below from running when no kind could ever be accepted.
    if (open.empty() || CurrLevels() >= maxLevels) {
        Engine::Debug::Log("There is no more levels to upgrade");
        return std::nullopt;
    }
    int kind = -1;
    // Redrawn until a kind with a level left comes up. When none of those can come up (all
    // weigh 0 and kind 0 is spent) the first of them is taken instead of drawing forever.
    const bool drawable = std::any_of(open.begin(), open.end(), [&](int k) { return k == 0 || (*weights)[k] > 0; });
    if (drawable) {
        do kind = Draw(*weights);
        while (!GenerateTalant(kind));
    } else {
        kind = open.front();
        // Succeeds because every kind in open has a next level; a weight of 0 stays 0 when
        // divided.
        GenerateTalant(kind);
    }

    const PassiveAbility* passive = PassiveOf(kind);
    // GenerateTalant has already raised the level, so this is the index of the talent just won.
    const int level = (*levels)[kind];
    const Ability* talent = passive && level < static_cast<int>(passive->abilities.size())
                                ? &passive->abilities[static_cast<std::size_t>(level)]
                                : nullptr;
    const auto unitKind = static_cast<Config::UnitKind>(kind);
    if (talent) {
        AbilityGeneratedEvent generated(talent, unitKind);
        Core::EventsBus::EventBusController::I().Bus().Publish(generated);
    } else {
        Engine::Debug::LogError("NO ability exeption");
    }
    PlayerProgress* progress = playerProgress.Get();
    progress->SetTalants(*levels);
    progress->SetWeigths(*weights);
    // Runs after the level has been raised, so the new talent reaches the configurations along
    // with the older ones.
    UpdateTalants();
    return unitKind;
}

void TalantsGenerator::ResetConfigs() {
    for (UnitConfigsConfig* group : unitConfigs)
        if (group)
            for (Config::BaseUnitConfig* config : group->UnitConfigs()) config->Abilities().clear();
}

// Rebuilds everything from the levels instead of adding the newest talent, so repeated calls give
// the same result. Without the reset first, each call would attach every owned talent once more.
void TalantsGenerator::UpdateTalants() {
    ResetConfigs();
    const std::vector<int>* levels = Levels();
    if (!levels) return;
    // Here a kind is its position in all three lists, while StartGenerating finds the passive
    // ability by unitKind; the two agree only if the lists are in unit kind order.
    for (std::size_t j = 0; j < levels->size() && j < passiveAbilities.size() && j < unitConfigs.size(); ++j) {
        const PassiveAbility* passive = passiveAbilities[j];
        UnitConfigsConfig* group = unitConfigs[j];
        if (!passive || !group) continue;
        // A level beyond the list is cut to its last index: level 9 with 4 abilities attaches 1, 2
        // and 3. The size is made an int before subtracting, so an empty list gives -1 and the
        // loop does nothing.
        const int owned = std::min((*levels)[j], static_cast<int>(passive->abilities.size()) - 1);
        for (int i = 1; i <= owned; ++i)
            for (Config::BaseUnitConfig* config : group->UnitConfigs())
                config->Abilities().push_back(passive->abilities[static_cast<std::size_t>(i)]);
    }
}

}  // namespace Torvane
