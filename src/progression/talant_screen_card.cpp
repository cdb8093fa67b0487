/*
 * Draws one place of the talent screen, either with an owned talent's modifier or as locked. Both
 * paths store the place number, ask Popup for the NewTalantUI that holds the sprites, and then
 * fill whichever of the picture, frame and text are set. Without that popup the sprites stay as
 * they were, while the text is still written.
 */
#include "progression/talant_screen_card.h"

#include <cctype>

#include <fmt/format.h>

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/storage/xml_serializer.h"
#include "progression/new_talant_ui.h"
#include "data/stat_modifier.h"

namespace Torvane {

namespace {

// An index past the end gives a null sprite; a negative number cast to size_t becomes huge and
// ends up here too.
template <class List>
std::shared_ptr<const Engine::Sprite> At(const List& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

}  // namespace

std::string TalantScreenCard::StatName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Each capital is split off unless it comes first or already follows a space, so "HPRegen"
        // becomes "H P REGEN".
        if (std::isupper(c) && i > 0 && name[i - 1] != ' ') out += ' ';
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

void TalantScreenCard::Start() { Popup(); }

NewTalantUI* TalantScreenCard::Popup() {
    // Looked up on demand and kept, so Init works before Start has run, and a failed lookup is
    // tried again on the next call.
    if (!talantUI) {
        auto* states = Core::State::AppStateController::I();
        if (states && states->CurrentState())
            talantUI = states->CurrentState()->GetManagerHolder().GetManager<NewTalantUI>();
    }
    return talantUI.Get();
}

void TalantScreenCard::Init(const StatModifier& modifier, int i) {
    index = i;
    NewTalantUI* popup = Popup();
    if (!popup) Engine::Debug::LogError("TalantScreenCard '{}': no NewTalantUI for the pictures", name());
    if (Engine::Image* image = talantImage.Get(); image && popup)
        image->sprite = At(popup->SkillSprites(), static_cast<std::size_t>(modifier.statType));
    std::string text = fmt::format("{}{}", modifier.value >= 0 ? "+ " : " ", modifier.value);
    if (Engine::Image* frame = frameImage.Get()) {
        frame->SetEnabled(true);
        // Two neighbouring places share a frame: i = 0 and 1 take sprite 6, i = 2 and 3 take
        // sprite 7. Locked places count from 3 instead.
        if (popup) frame->sprite = At(popup->FrameSprites(), static_cast<std::size_t>(i / 2 + 6));
    }
    text.push_back(' ');
    text.append(StatName(Engine::XmlSerializer::EnumName(modifier.statType).value_or("Unknown")));
    if (Engine::Text* label = descriptionText.Get()) label->SetText(text);
}

void TalantScreenCard::InitDisabled(int i) {
    index = i;
    NewTalantUI* popup = Popup();
    if (Engine::Image* image = talantImage.Get(); image && popup)
        image->sprite = At(popup->SkillSprites(), static_cast<std::size_t>(NewTalantUI::kLockedSkillSprite));
    if (Engine::Image* frame = frameImage.Get(); frame && popup)
        frame->sprite = At(popup->FrameSprites(), static_cast<std::size_t>(i / 2 + 3));
    if (Engine::Text* label = descriptionText.Get()) label->SetText("");
}

}  // namespace Torvane
