#pragma once

namespace Torvane {

/// Marks a building affector as a freeze (the stop effect implements it), so that a new
/// freeze can find and replace the one in force. The affector is a scene behaviour; the
/// building stops its routines and destroys its object when it replaces it.
class IBuildingStopAffect {
public:
    virtual ~IBuildingStopAffect() = default;
};

}  // namespace Torvane
