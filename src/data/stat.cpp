/*
 * Applies and undoes stat modifiers on the current value alone; startValue is left untouched,
 * which is what lets Reset restore it.
 */
#include "data/stat.h"

namespace Torvane {

void Stat::Reset() {
    Value = startValue;
    modifiers = {};
}

void StatModifier::Modify(Stat& stat) const {
    switch (modifierType) {
        case ModifierType::Increase: stat.Value += value; break;
        case ModifierType::Multiply: stat.Value *= value; break;
    }
}

// Mixed modifiers must be undone in reverse: 10 + 5, then times 2, gives 30; dividing first
// returns 15, then 10, while subtracting first ends at 12.5.
void StatModifier::DeModify(Stat& stat) const {
    switch (modifierType) {
        case ModifierType::Increase: stat.Value -= value; break;
        case ModifierType::Multiply: stat.Value /= value; break;
    }
}

}  // namespace Torvane
