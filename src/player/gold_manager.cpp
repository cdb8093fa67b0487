/*
 * Keeps the gold of both sides and shows the user's. The start amounts come from the game set in
 * Awake, and MakeGoldChange applies each later gain or payment; a change on the user's side also
 * refreshes the label and is published on the bus. The label is looked up only when
 * GameSetReadyEvent arrives, and until then showing the gold does nothing. The warning message and
 * the floating gain label are both asked for from the pool first and made from a template when it
 * has none.
 */
#include "player/gold_manager.h"

#include <charconv>
#include <string_view>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "core/state/tutorial_state.h"
#include "data/events/game_set_ready_event.h"
#include "data/game_set.h"
#include "data/i_game_context.h"
#include "data/warleader.h"
#include "engine/core/debug.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "player/gold_anim.h"
#include "player/gold_text.h"
#include "player/not_enogh_text.h"

namespace Torvane {

namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameSetReadyEvent;
using Core::EventsBus::Events::UserGoldChangedEvent;

// Measured in the space of the transform the label hangs under, so it applies only while the label
// is still a child of it.
constexpr Engine::Vector3 kGoldAnimOffset{0.0f, -1.0f, 0.0f};
constexpr Engine::Vector3 kGoldAnimScale{0.8f, 0.8f, 1.0f};

// Gold changes with every income tick: formatted on the stack.
void SetLabelNumber(Engine::Text& label, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    label.SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Without a controller the answer is false. Without a current state it is false as well, because a
// dynamic_cast of a null pointer yields null.
bool InTutorial() {
    auto* controller = Core::State::AppStateController::I();
    return controller && dynamic_cast<Core::State::TutorialState*>(controller->CurrentState()) != nullptr;
}

// Null when there is no set or the set has no warleader, so callers need a single check. The
// returned pointer owns nothing.
const Warleaders::Warleader* WarleaderOf(const std::shared_ptr<PlayerGameSet>& set) {
    return set ? set->Warleader().get() : nullptr;
}

}  // namespace

void GoldManager::Awake() {
    // Without a controller or a current state the manager stays unregistered, but it still listens
    // for the game set and takes its start gold.
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
    EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(Engine::Delegate(this, &GoldManager::OnGameStart));
    // Sets the amounts without an event or a label update; OnGameStart shows the user's amount
    // later.
    SetStartGold();
}

void GoldManager::OnDestroy() {
    EventBusController::I().Bus().Unsubscribe<GameSetReadyEvent>(Engine::Delegate(this, &GoldManager::OnGameStart));
}

// Each side is set on its own, so a missing warleader on one side does not hold back the other.
// Start gold is not added to the running totals, which count only what MakeGoldChange brings in.
void GoldManager::SetStartGold() {
    const IGameContext* context = IGameContext::Current();
    if (!context) {
        Engine::Debug::LogError("GoldManager '{}': no GameContext; the start gold stays as the scene set it", name());
        return;
    }
    const Core::Data::GameSet& set = context->GameSet();
    if (const Warleaders::Warleader* user = WarleaderOf(set.userGameSet))
        userGoldAmount = user->WarleadersStats().StartGold;
    else
        Engine::Debug::LogError("GoldManager '{}': the game set has no user warleader (userGameSet); the user's "
                                "start gold stays as the scene set it",
                                name());
    // The tutorial has no opponent set; its computer plays with the scene's gold.
    if (InTutorial()) return;
    if (const Warleaders::Warleader* bot = WarleaderOf(set.botGameSet))
        botGoldAmount = bot->WarleadersStats().StartGold;
    else
        Engine::Debug::LogError("GoldManager '{}': the game set has no computer warleader (botGameSet); the "
                                "computer's start gold stays as the scene set it",
                                name());
}

void GoldManager::OnGameStart(const GameSetReadyEvent&) {
    GoldText* marker = Engine::World::FindObjectOfType<GoldText>();
    Engine::Text* label = marker ? marker->GetComponent<Engine::Text>() : nullptr;
    if (label)
        goldText = Engine::Ref<Engine::Text>(label);
    else
        Engine::Debug::LogError("GoldManager '{}': no GoldText label with a Text in the scene; the user's gold is "
                                "not shown",
                                name());
    // Needed because the label is found only now, after Awake has already set the amount.
    ShowUserGold();
}

void GoldManager::ShowUserGold() {
    if (Engine::Text* label = goldText.Get()) SetLabelNumber(*label, userGoldAmount);
}

// Takes gains as positive and payments as negative numbers. The totals add up gains only: after
// +50 and -30 the total has grown by 50 and the amount by 20. The amount is not held at zero, so
// whoever charges the user has to ask IsEnough first.
void GoldManager::MakeGoldChange(int gold, Torvane::Team team) {
    switch (team) {
        case Torvane::Team::Team2:
            if (gold > 0) botGoldTotal += gold;
            botGoldAmount += gold;
            return;
        case Torvane::Team::Team1:
            if (gold > 0) userGoldTotal += gold;
            userGoldAmount += gold;
            ShowUserGold();
            // Published after the field has changed, so a listener that asks this manager gets the
            // same amount the event carries.
            EventBusController::I().Bus().Publish(UserGoldChangedEvent(userGoldAmount));
            return;
    }
    // A value outside the two sides (read from bad data) changes nothing.
}

// Asks about the user's gold only, and a failed check also puts the message on the screen. It
// therefore suits a moment when the user tries to pay, not a silent test repeated every frame.
bool GoldManager::IsEnough(int gold) {
    if (userGoldAmount >= gold) return true;
    NotEnoughGold();
    return false;
}

void GoldManager::NotEnoughGold() {
    Engine::RectTransform* holder = gameUIHolder.Get();
    if (!holder) {
        Engine::Debug::LogError("GoldManager '{}': gameUIHolder is not set; \"{}\" is not shown", name(),
                                notEnoghGoldText);
        return;
    }
    // An empty pool is normal; the template is needed only then, which is why its check sits
    // inside this branch.
    NotEnoghText* message = Core::Pool::I().Get<NotEnoghText>();
    if (!message) {
        if (notEnoghGoldPref.empty()) {
            Engine::Debug::LogError("GoldManager '{}': notEnoghGoldPref is not set; \"{}\" is not shown", name(),
                                    notEnoghGoldText);
            return;
        }
        Engine::GameObject& created = Engine::World::Instantiate(notEnoghGoldPref, holder);
        message = created.GetComponent<NotEnoghText>();
        if (!message) {
            Engine::Debug::LogError("GoldManager '{}': notEnoghGoldPref '{}' has no NotEnoghText", name(),
                                    notEnoghGoldPref.name());
            // Without the component the new object cannot be filled in, so it is removed instead
            // of being left under the holder.
            Engine::World::Destroy(created);
            return;
        }
    }
    message->Init(notEnoghGoldText, *holder, kNotEnoughGoldTime);
}

void GoldManager::InitGoldAnim(int gold, Engine::Transform& at) {
    GoldAnim* anim = Core::Pool::I().Get<GoldAnim>();
    if (anim) {
        // ReturnGoldAnim switched the label off before pooling it, so it has to be switched on
        // again here.
        anim->gameObject().SetActive(true);
        anim->transform().SetParent(&at);
        anim->transform().SetLocalPosition(kGoldAnimOffset);
    } else {
        if (goldAnimTemplate.empty()) {
            Engine::Debug::LogError("GoldManager '{}': goldAnimTemplate is not set; +{} is not shown", name(), gold);
            return;
        }
        Engine::GameObject& created = Engine::World::Instantiate(goldAnimTemplate, &at);
        anim = created.GetComponent<GoldAnim>();
        if (!anim) {
            Engine::Debug::LogError("GoldManager '{}': goldAnimTemplate '{}' has no GoldAnim", name(),
                                    goldAnimTemplate.name());
            Engine::World::Destroy(created);
            return;
        }
    }
    anim->Init(gold);
    Engine::Transform& placed = anim->transform();
    // A new label still has its template's position, so the offset is set here for both branches,
    // and before the label is detached: from then on a local position would no longer be relative
    // to the building.
    placed.SetLocalPosition(kGoldAnimOffset);
    // Free of the building, so the label stays where it rose even if the building dies.
    placed.SetParent(nullptr, true);
    // Set after detaching, so the building's own scale does not multiply into the label's size.
    placed.SetLocalScale(kGoldAnimScale);
    // The routine holds a reference instead of a bare pointer, because the label may be destroyed
    // during the wait; it then ends without touching the pool.
    StartCoroutine(ReturnGoldAnim(Engine::Ref<GoldAnim>(anim)));
}

Engine::Routine GoldManager::ReturnGoldAnim(Engine::Ref<GoldAnim> anim) {
    co_await Engine::WaitForSeconds(kGoldAnimLife);
    GoldAnim* done = anim.Get();
    if (!done) co_return;
    // Switched off before it goes back, so a label waiting in the pool is not seen.
    done->gameObject().SetActive(false);
    Core::Pool::I().Put(done);
}

}  // namespace Torvane
