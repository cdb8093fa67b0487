#pragma once

#include "units/unit.h"

namespace Torvane {

/// For test scenes: before its first frame it sends its agent to the world origin.
class TestUnit final : public Unit {
public:
    void Start() override;
};

}  // namespace Torvane
