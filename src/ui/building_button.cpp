/*
 * Shows or hides a slot by switching its own game object.
 */
#include "ui/building_button.h"

#include "engine/core/game_object.h"

namespace Torvane {

void BuildingButton::Show() { gameObject().SetActive(true); }

void BuildingButton::Hide() { gameObject().SetActive(false); }

}  // namespace Torvane
