#pragma once

#include <string>

#include "buildings/i_gold_manager.h"
#include "data/team.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane {

struct FirstGoldConfig;
class GoldAnim;

/// Both sides' gold in a battle. The user's gold changes only through MakeGoldChange;
/// spending is a negative change. Registered in the battle's manager registry, where buildings
/// find it as their IGoldManager.
class GoldManager : public Engine::Behaviour, public IGoldManager {
public:
    Engine::Prefab goldAnimTemplate;                 ///< the floating "+gold" label (a GoldAnim)
    Engine::Ref<Engine::Text> goldText;              ///< the user's gold label; the GoldText one at game start
    const FirstGoldConfig* firstGoldConfig = nullptr;  ///< not read: the warleaders give the start gold
    Engine::Prefab notEnoghGoldPref;                 ///< the missing-gold message (a NotEnoghText)
    /// Where floating messages are placed: the battle interface's holder. Set by the scene
    /// until the user controller hands over its own.
    Engine::Ref<Engine::RectTransform> gameUIHolder;
    std::string notEnoghGoldText = "Not enogh gold!";

    int UserGoldAmount() const override { return userGoldAmount; }
    int BotGoldAmount() const { return botGoldAmount; }
    int UserGoldTotal() const { return userGoldTotal; }
    int BotGoldTotal() const { return botGoldTotal; }
    /// Sets the computer's gold outright: the scene's own start value, and the computer
    /// opponents' rules that bypass MakeGoldChange. Totals are not touched.
    void SetBotGoldAmount(int gold) { botGoldAmount = gold; }

    /// Team1: updates the label and publishes UserGoldChangedEvent; Team2: silent; other
    /// values: nothing. Positive changes also add to the side's total.
    void MakeGoldChange(int gold, Torvane::Team team) override;
    /// The user has at least `gold`; when not, the missing-gold message shows.
    bool IsEnough(int gold);
    void NotEnoughGold();
    /// The floating "+gold" label over a building.
    void InitGoldAnim(int gold, Engine::Transform& at) override;

    /// Registers in the current state's registry, listens for the game set and takes the
    /// start gold from the warleaders of the game context's set (the computer's only
    /// outside the tutorial, where the scene's value stays).
    void Awake() override;
    void OnDestroy() override;

    static constexpr float kGoldAnimLife = 0.9f;      // seconds a "+gold" label stays
    static constexpr float kNotEnoughGoldTime = 1.0f;  // seconds before the message fades

protected:
    int userGoldAmount = 0;
    int botGoldAmount = 0;
    int userGoldTotal = 0;
    int botGoldTotal = 0;

private:
    void SetStartGold();
    void OnGameStart(const Core::EventsBus::Events::GameSetReadyEvent& event);
    void ShowUserGold();
    Engine::Routine ReturnGoldAnim(Engine::Ref<GoldAnim> anim);
};

}  // namespace Torvane
