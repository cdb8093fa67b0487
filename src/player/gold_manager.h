#pragma once

#include "engine/behaviour.h"
#include "units/team.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

/// Both sides' gold in a battle. The user's gold changes only through MakeGoldChange;
/// spending is a negative change. Registered in the battle's manager registry.
class GoldManager : public Engine::Behaviour {
public:
    int UserGoldAmount() const { return userGoldAmount; }
    int BotGoldAmount() const { return botGoldAmount; }
    int UserGoldTotal() const { return userGoldTotal; }
    int BotGoldTotal() const { return botGoldTotal; }

    /// Team1: updates the label and publishes UserGoldChangedEvent; Team2: silent; other
    /// values: nothing. Positive changes also add to the side's total.
    void MakeGoldChange(int gold, Torvane::Team team);
    /// The user has at least `gold`; when not, the missing-gold message shows.
    bool IsEnough(int gold);
    void NotEnoughGold();
    /// The floating "+gold" label over a building.
    void InitGoldAnim(int gold, Engine::Transform& at);

protected:
    int userGoldAmount = 0;
    int botGoldAmount = 0;
    int userGoldTotal = 0;
    int botGoldTotal = 0;
};

}  // namespace Torvane
