#pragma once

#include "ai/bot_action.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class BotController;
class GoldManager;

/// The scripted bot's intention for its next turn, and its choice of upgrade.
class BotBehaviour : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<BotController> botController;

    BotAction botAction = BotAction::Build;

    /// Only while the intention is to upgrade: among the bot's standing buildings below their
    /// last level whose first upgrade its gold covers, one drawn at random goes to a child
    /// drawn at random, for free. Then the bot draws its next intention. False when the
    /// intention is another or no building qualifies.
    bool CanUpgrade();

    void Start() override;

private:
    Torvane::GoldManager* Gold();

    Engine::Ref<Torvane::GoldManager> goldManager;
};

}  // namespace Torvane
