#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane {

class NewTalantUI;
class StatModifier;

/// One place of the talent screen: an owned talent (its statistic's picture, value and name)
/// or a locked one.
class TalantScreenCard : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Image> talantImage;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<NewTalantUI> talantUI;  // found in the state's registry when unset

    int Index() const { return index; }

    /// "+ 5 ATTACK DELAY" for +5 on AttackDelay; " -0.5 HEAL SKILL DELAY" for a negative value.
    void Init(const StatModifier& modifier, int i);
    void InitDisabled(int i);

    /// "AttackDelay" reads "ATTACK DELAY".
    static std::string StatName(std::string_view name);

    void Start() override;

private:
    NewTalantUI* Popup();

    int index = -1;
};

}  // namespace Torvane
