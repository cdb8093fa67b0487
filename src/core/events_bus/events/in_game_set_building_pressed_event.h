#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

class InGameBuildingButton;

/// A slot of the menu's in-game building set was tapped: the building collection opens.
class InGameSetBuildingPressedEvent : public Core::EventsBus::EventBase {
public:
    explicit InGameSetBuildingPressedEvent(InGameBuildingButton* buildingButton) : buildingButton(buildingButton) {}

    InGameBuildingButton* buildingButton;  // for the span of the delivery
};

}  // namespace Torvane
