#pragma once

namespace Torvane {

/// One condition of a match: an objective wins it, a restriction loses it. Created and
/// initialised by the game controller at match start. Objectives subscribe in Init and
/// unsubscribe in DeInit; each kind's destructor runs its DeInit, so an objective never
/// outlives its subscriptions.
class Objective {
public:
    Objective() = default;
    virtual ~Objective() = default;
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    bool IsAchieved() const { return isAchieved; }
    bool Inited() const { return inited; }

    /// True for a condition that loses the match, false for one that wins it.
    virtual bool IsRestriction() const = 0;
    /// Called every frame by the game controller.
    virtual void Tick() {}
    virtual void Init() = 0;
    virtual void DeInit() = 0;

    /// Marks the objective achieved and publishes ObjectiveAchievedEvent with it.
    void SetAchieved();

protected:
    bool isAchieved = false;
    bool inited = false;
};

}  // namespace Torvane
