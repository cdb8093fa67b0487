/*
 * Fills a row of presenters with the spells of the user's race and lights those the user can pay
 * for. OnGameSetReady picks the matching assets from the caster and gives asset i to presenter i;
 * Update relies on the same pairing when it compares mana with cost. Until the event arrives
 * spellAssets is empty, so Update changes nothing.
 */
#include "ui/spell_spresenter.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "data/spell_asset.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite.h"
#include "engine/storage/xml_serializer.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/spells_caster.h"
#include "player/user_controller.h"
#include "ui/spell_presenter.h"

namespace Torvane::UI {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameSetReadyEvent;

void SpellSpresenter::Awake() {
    EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(
        Engine::Delegate(this, &SpellSpresenter::OnGameSetReady));
}

void SpellSpresenter::OnDestroy() {
    EventBusController::I().Bus().Unsubscribe<GameSetReadyEvent>(
        Engine::Delegate(this, &SpellSpresenter::OnGameSetReady));
}

void SpellSpresenter::OnGameSetReady(const GameSetReadyEvent& event) {
    // Cleared before the checks, so a failed setup leaves an empty list and not the spells of the
    // previous game set.
    spellAssets.clear();
    const SpellsCaster* caster = spellCaster.Get();
    if (!caster) {
        Engine::Debug::LogError("SpellSpresenter '{}': spellCaster is not set; no spells are shown", gameObject().name);
        return;
    }
    if (!event.gameSet.userGameSet) {
        Engine::Debug::LogError("SpellSpresenter '{}': the game set has no userGameSet; no spells are shown",
                                gameObject().name);
        return;
    }
    const Torvane::Race race = event.gameSet.userGameSet->Race();
    for (const SpellAsset& asset : caster->SpellAssets())
        if (asset.Race == race) spellAssets.push_back(&asset);
    // Bounded by both lists: with 4 spells and 3 presenters the fourth spell stays in spellAssets
    // but is not shown.
    for (std::size_t i = 0; i < spellAssets.size() && i < spellPresenters.size(); ++i) {
        SpellPresenter* presenter = spellPresenters[i].Get();
        if (!presenter) continue;
        const auto typeName = Engine::XmlSerializer::EnumName(spellAssets[i]->SpellType);
        // A spell type without a name leaves just the prefix as the sprite name to look up.
        const std::string shape = std::string(kShapeSpritePrefix) + std::string(typeName.value_or(""));
        presenter->Init(Engine::SpriteRegistry::Find(spellAssets[i]->Icon), Engine::SpriteRegistry::Find(shape));
    }
    // Only the presenter right after the last spell is hidden.
    if (spellAssets.size() < spellPresenters.size())
        if (SpellPresenter* spare = spellPresenters[spellAssets.size()].Get()) spare->gameObject().SetActive(false);
}

void SpellSpresenter::Update() {
    const UserController* user = userController.Get();
    const PlayerStats* stats = user ? user->PlayerStats() : nullptr;
    const SpellsCaster* caster = spellCaster.Get();
    // Without stats or a caster the presenters keep the tint they last had.
    if (!stats || !caster) return;
    const int mana = stats->Mana();
    for (std::size_t i = 0; i < spellAssets.size() && i < spellPresenters.size(); ++i) {
        SpellPresenter* presenter = spellPresenters[i].Get();
        const Spells::Spell* spell = caster->SpellOf(*spellAssets[i]);
        // Having exactly the cost is enough: 5 mana lights a spell that costs 5.
        if (presenter && spell) presenter->SetActive(mana >= spell->ManaCost());
    }
}

}  // namespace Torvane::UI
