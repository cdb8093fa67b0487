#pragma once

#include "progression/award_type.h"

namespace Torvane::Warleaders {

/// One award to show. Integer awards fill `Value`, fractional ones `FloatValue`; the other stays 0.
struct AwardData {
    Awards::AwardType Award = Awards::AwardType::MaxMana;
    int Value = 0;
    float FloatValue = 0.0f;

    friend bool operator==(const AwardData&, const AwardData&) = default;
};

}  // namespace Torvane::Warleaders
