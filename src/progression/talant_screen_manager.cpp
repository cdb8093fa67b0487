/*
 * Init pairs each field of the talent screen with two unit groups and lets FillRow show the
 * abilities found on each group's first configuration, so talents must be attached to the
 * configurations before it runs.
 */
#include "progression/talant_screen_manager.h"

#include "data/base_unit_config.h"
#include "data/unit_configs_config.h"
#include "engine/core/debug.h"
#include "progression/talant_screen_card.h"
#include "data/ability.h"

namespace Torvane {

namespace {

void FillRow(const std::vector<Engine::Ref<TalantScreenCard>>& cards, const UnitConfigsConfig* group) {
    const auto configs = group ? group->UnitConfigs() : std::vector<Config::BaseUnitConfig*>{};
    const std::vector<Ability>* owned = configs.empty() ? nullptr : &configs.front()->Abilities();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        TalantScreenCard* card = cards[i].Get();
        if (!card) continue;
        const int place = static_cast<int>(i);
        // Place i shows ability i; a place past the owned list, or an ability without modifiers,
        // is drawn locked.
        if (owned && i < owned->size() && !(*owned)[i].modifiers.empty())
            card->Init((*owned)[i].modifiers.front(), place);
        else
            card->InitDisabled(place);
    }
}

}  // namespace

void TalantScreenManager::Init() {
    for (std::size_t j = 0; j < unitTalantFields.size(); ++j) {
        UnitTalantField* field = unitTalantFields[j].Get();
        if (!field) continue;
        // Field j needs groups 2j and 2j + 1: with three groups, field 0 uses 0 and 1, while field
        // 1 would need group 3 and is skipped.
        if (2 * j + 1 >= unitConfigs.size()) {
            Engine::Debug::LogError("TalantScreenManager '{}': field {} has no pair of unit groups in unitConfigs",
                                    name(), j);
            continue;
        }
        FillRow(field->upperTalantScreenCards, unitConfigs[2 * j]);
        FillRow(field->bottomTalantScreenCards, unitConfigs[2 * j + 1]);
    }
}

}  // namespace Torvane
