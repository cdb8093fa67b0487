#pragma once

#include "data/spell_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// The balance numbers of one spell: a "SpellConfig" document.
struct SpellConfigData {
    Data::SpellType SpellType = Data::SpellType::Arrows;
    float Range = 0;
    int Damage = 0;
    int ManaCost = 0;
    float Cooldown = 0;     // seconds
    float DamageDelay = 0;  // seconds
    float Duration = 0;     // seconds
};

TORVANE_XML_RECORD(SpellConfigData, Root("SpellConfig"), Element(SpellType), Element(Range), Element(Damage),
                   Element(ManaCost), Element(Cooldown), Element(DamageDelay), Element(Duration))

}  // namespace Torvane::Data
