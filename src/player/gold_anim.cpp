/*
 * Writes a gained amount into a floating label and turns the label to its fixed tilt; it runs anew
 * each time the label is used, so nothing of the former amount remains.
 */
#include "player/gold_anim.h"

#include <charconv>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/ui/text.h"
#include "engine/core/transform.h"

namespace Torvane {

void GoldAnim::Init(int gold) {
    if (text) {
        // Formatted on the stack: income ticks show many of these.
        char buffer[16] = {'+'};
        // The digits start behind the plus sign, so 25 gives "+25" and a length of 3.
        const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, gold);
        text->SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    } else {
        Engine::Debug::LogError("GoldAnim '{}': text is not set; the gained gold is not shown", name());
    }
    transform().SetRotation(Engine::Quaternion::Euler(-30.0f, 90.0f, 0.0f));
}

}  // namespace Torvane
