/*
 * Declares an objective driven purely by the event bus: it overrides no per-frame check, and its
 * handler alone decides when it is achieved.
 */
#pragma once

#include "match/objective.h"

namespace Torvane::Core::EventsBus::Events {
class CastleDestroyedEvent;
}

namespace Torvane {

/// Won when the computer's castle (Team2) falls.
class DestroyEnemyCastle : public Objective {
public:
    ~DestroyEnemyCastle() override;

    bool IsRestriction() const override { return false; }
    void Init() override;
    void DeInit() override;

private:
    void OnCastleDestroyed(const Core::EventsBus::Events::CastleDestroyedEvent& event);
};

}  // namespace Torvane
