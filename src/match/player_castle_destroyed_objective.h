/*
 * Declares the losing condition tied to the user's castle, driven by a bus event and not by Tick.
 */
#pragma once

#include "match/objective.h"

namespace Torvane::Core::EventsBus::Events {
class CastleDestroyedEvent;
}

namespace Torvane {

/// Lost when the user's castle (Team1) falls.
class PlayerCastleDestroyedObjective : public Objective {
public:
    ~PlayerCastleDestroyedObjective() override;

    // Makes the achieved event count as a defeat, not a win.
    bool IsRestriction() const override { return true; }
    void Init() override;
    void DeInit() override;

private:
    void OnCastleDestroyed(const Core::EventsBus::Events::CastleDestroyedEvent& event);
};

}  // namespace Torvane
