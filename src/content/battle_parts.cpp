/*
 * Holds a non-owning pointer to the latest battle's parts; readers get an empty static set while
 * it is null.
 */
#include "content/battle_parts.h"

namespace Torvane::Content {

namespace {
const BattleParts*& Current() {
    static const BattleParts* current = nullptr;
    return current;
}
}  // namespace

const BattleParts& CurrentBattle() {
    static const BattleParts none;
    return Current() ? *Current() : none;
}

void SetCurrentBattle(const BattleParts* parts) { Current() = parts; }

}  // namespace Torvane::Content
