/*
 * Shows a popup when an AbilityGeneratedEvent arrives and hides it at the next press. Start
 * subscribes Enable to the event bus and then calls Disable, so the popup begins hidden. From then
 * on Enable and Disable switch isActive together with the canvas, the blur and the music, and
 * Update looks at the input only while isActive is set. Interface elements are checked before use,
 * so an unset one costs only its own part of the display.
 */
#include "progression/new_talant_ui.h"

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/ability_generated_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "data/unit_configs_config.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/storage/xml_serializer.h"
#include "progression/talants_generator.h"
#include "data/ability.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

void NewTalantUI::Awake() {
    auto* states = Core::State::AppStateController::I();
    if (states && states->CurrentState())
        states->CurrentState()->GetManagerHolder().AddManager(this);
    else
        Engine::Debug::LogError("NewTalantUI '{}': no current application state to register in", name());
}

void NewTalantUI::Start() {
    EventBusController::I().Bus().Subscribe<AbilityGeneratedEvent>(Engine::Delegate(this, &NewTalantUI::Enable));
    subscribed = true;
    if (auto* states = Core::State::AppStateController::I()) {
        audioManager = states->GlobalManagerHolder().GetManager<AudioManager>();
        if (!talantsGenerator) talantsGenerator = states->GlobalManagerHolder().GetManager<TalantsGenerator>();
    }
    Disable();
}

// Only Start sets the flag, so an object destroyed before it ran does not remove a subscription it
// never made.
void NewTalantUI::OnDestroy() {
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<AbilityGeneratedEvent>(Engine::Delegate(this, &NewTalantUI::Enable));
}

void NewTalantUI::ShowCanvas(bool shown) {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(shown);
    if (Engine::Image* b = blur.Get()) b->SetEnabled(shown);
}

void NewTalantUI::Enable(const AbilityGeneratedEvent& generated) {
    if (AudioManager* audio = audioManager.Get()) {
        audio->StopMusic();
        audio->SetVolume(AudioName::TalantGenerated, 1.0f);
        audio->Play(AudioName::TalantGenerated);
    }
    ShowCanvas(true);
    isActive = true;
    // A unit kind without a known name leaves the label blank.
    if (Engine::Text* label = unitNameText.Get())
        label->SetText(std::string(Engine::XmlSerializer::EnumName(generated.unitKind).value_or("")));
    const Ability* talent = generated.ability;
    // From here on missing data ends the filling, but the popup is already open and isActive set,
    // so a press still closes it and brings the music back.
    if (!talent || talent->modifiers.empty()) return;
    const StatModifier& modifier = talent->modifiers.front();
    // Negative numbers carry their own sign, so only the others get a plus: 5 reads "+5", 0 reads
    // "+0" and -3 stays "-3".
    if (Engine::Text* label = modifierText.Get())
        label->SetText(fmt::format("{}{}", modifier.value >= 0 ? "+" : "", modifier.value));
    // The cast turns a negative value into a huge one, so the single comparison below rejects it
    // along with values past the end of the list.
    const auto statIndex = static_cast<std::size_t>(modifier.statType);
    if (statIndex >= skillsSprites.size() || !skillsSprites[statIndex]) return;
    if (Engine::Image* image = skillImage.Get()) {
        image->sprite = skillsSprites[statIndex];
        image->gameObject().SetActive(true);
    }
    const TalantsGenerator* generator = talantsGenerator.Get();
    const UnitConfigsConfig* group = generator ? generator->GroupOf(generated.unitKind) : nullptr;
    // The icon of the first unit in the group stands for the whole kind. Without a generator or a
    // group the list is empty and the unit image is left as it was.
    const auto configs = group ? group->UnitConfigs() : std::vector<Config::BaseUnitConfig*>{};
    if (Engine::Image* image = unitImage.Get(); image && !configs.empty()) {
        image->sprite = Engine::SpriteRegistry::Find(configs.front()->Icon());
        image->gameObject().SetActive(true);
    }
}

void NewTalantUI::Disable() {
    // Only Enable stops the music, so isActive keeps the first call from Start, or a repeated one,
    // from resuming music this popup did not stop.
    if (AudioManager* audio = audioManager.Get(); audio && isActive) {
        audio->ContinueMusic();
        audio->SetVolume(AudioName::TalantGenerated, 0.3f);
    }
    ShowCanvas(false);
    isActive = false;
    if (Engine::Text* label = modifierText.Get()) label->SetText("");
}

void NewTalantUI::Update() {
    if (!isActive) return;
    // Touches are examined only if the mouse button was not pressed in this frame. Just a touch
    // that has begun counts, so a finger already resting on the screen does not close the popup.
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    for (int i = 0; !pressed && i < Engine::Input::touchCount(); ++i)
        pressed = Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began;
    if (pressed) Disable();
}

}  // namespace Torvane
