#pragma once

namespace Torvane {

/// What the first campaign level's controller needs of the battle tutorial.
class IWaveTutorial {
public:
    virtual ~IWaveTutorial() = default;
    virtual void StartTutorial() = 0;
};

}  // namespace Torvane
