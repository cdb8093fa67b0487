#pragma once

#include "core/events_bus/event_base.h"
#include "data/spell_type.h"

namespace Torvane::Spells {
class Spell;
}

namespace Torvane::Core::EventsBus::Events {

/// The user has cast a spell.
class SpellCastedEvent : public EventBase {
public:
    SpellCastedEvent(Torvane::Data::SpellType spellType, Torvane::Spells::Spell& spell)
        : SpellType(spellType), Spell(&spell) {}

    Torvane::Data::SpellType SpellType;
    Torvane::Spells::Spell* Spell;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
