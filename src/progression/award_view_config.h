#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/storage/json_record.h"
#include "progression/award_type.h"

namespace Torvane::Awards {

/// How one kind of award looks on the awards panel: its picture and its line of text.
struct AwardViewConfig {
    ::Torvane::Awards::AwardType AwardType = ::Torvane::Awards::AwardType::MaxMana;
    std::string AwardSprite;  // sprite name in the sprite registry
    /// Plain text, or text with one "{0}" where the award's value goes.
    std::string Message;

    /// `Message` with "{0}" replaced by `argument`; everything else, other braces included,
    /// stays as written.
    std::string Format(std::string_view argument) const;
};

TORVANE_JSON_RECORD(AwardViewConfig, AwardType, AwardSprite, Message)

/// Marks where an award is shown in a scene; it has no behaviour of its own.
class AwardView : public Engine::Behaviour {};

}  // namespace Torvane::Awards
