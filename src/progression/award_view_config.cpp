/*
 * Builds an award's line of text by copying the message from left to right and putting the
 * argument in place of each placeholder.
 */
#include "progression/award_view_config.h"

namespace Torvane::Awards {

std::string AwardViewConfig::Format(std::string_view argument) const {
    static constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(Message.size() + argument.size());
    std::size_t from = 0;
    for (std::size_t at = Message.find(kPlaceholder); at != std::string::npos;
         at = Message.find(kPlaceholder, from)) {
        out.append(Message, from, at - from);
        out.append(argument);
        // The search goes on in Message, not in the output, so an argument that itself contains
        // "{0}" is not expanded again.
        from = at + kPlaceholder.size();
    }
    out.append(Message, from, std::string::npos);
    return out;
}

}  // namespace Torvane::Awards
