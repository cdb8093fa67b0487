/*
 * Builds a race's preference key by appending a fixed suffix.
 */
#include "core/pref_keys.h"

namespace Torvane::Core::PrefKeys {

std::string BuildingIndexes(std::string_view raceName) { return std::string(raceName) + "BuildingIndexes"; }

}  // namespace Torvane::Core::PrefKeys
