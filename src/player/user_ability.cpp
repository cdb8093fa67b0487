/*
 * Gives the abstract ability base its one out-of-line destructor definition.
 */
#include "player/user_ability.h"

namespace Torvane::Core {

UserAbility::~UserAbility() = default;

}  // namespace Torvane::Core
