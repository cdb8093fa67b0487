/*
 * Lets camera settings be nudged in steps, shown in labels, and saved or dropped. Start loads a
 * working copy from CameraSpeedSession; Change alters only that copy, Save hands it to the
 * session, and Restore clears the session and reloads. Each of them calls Refresh, which rewrites
 * the labels. Toggling leaves the copy alone, so unsaved changes survive hiding the panel.
 */
#include "ui/camera_speed_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "player/camera_speed_session.h"

namespace Torvane::UI {

CameraSpeedPanel::Range CameraSpeedPanel::RangeOf(Field field) {
    switch (field) {
        case Field::ScreenSensibility: return {0.01f, 0.0f, 1.0f};
        case Field::Speed: return {0.5f, 0.5f, 40.0f};
        case Field::TimeUntillBoost: return {0.25f, 0.0f, 10.0f};
        case Field::BoostedSpeed: return {0.5f, 0.5f, 80.0f};
    }
    // Reached only by a value that no case names; the non-zero step keeps the division in Change
    // defined.
    return {1.0f, 0.0f, 1.0f};
}

const char* CameraSpeedPanel::NameOf(Field field) {
    switch (field) {
        case Field::ScreenSensibility: return "screenSensibility";
        case Field::Speed: return "speed";
        case Field::TimeUntillBoost: return "timeUntillBoost";
        case Field::BoostedSpeed: return "boostedSpeed";
    }
    return "?";
}

float& CameraSpeedPanel::Value(CameraMoverSettings& settings, Field field) {
    switch (field) {
        case Field::ScreenSensibility: return settings.screenSensibility;
        case Field::Speed: return settings.speed;
        case Field::TimeUntillBoost: return settings.timeUntillBoost;
        // Leaves the switch so that the final return covers every path; a value without a case
        // would also get boostedSpeed.
        case Field::BoostedSpeed: break;
    }
    return settings.boostedSpeed;
}

void CameraSpeedPanel::Start() {
    editing = CameraSpeedSession::Effective(asset);
    Refresh();
    if (Engine::GameObject* root = panel.Get()) root->SetActive(false);
}

void CameraSpeedPanel::Update() {
    if (Engine::Input::GetKeyDown(toggleKey)) Toggle();
}

void CameraSpeedPanel::Toggle() {
    if (Engine::GameObject* root = panel.Get()) root->SetActive(!root->activeSelf());
}

bool CameraSpeedPanel::Shown() const {
    const Engine::GameObject* root = panel.Get();
    return root && root->activeSelf();
}

void CameraSpeedPanel::Change(Field field, int direction) {
    const Range range = RangeOf(field);
    // A reference into the working copy, so the assignment below changes editing itself.
    float& value = Value(editing, field);
    // Whole steps from 0, so repeated presses never drift.
    const float steps = std::round(value / range.step) + static_cast<float>(direction);
    // For Speed, 10.2 rounds to 20 steps of 0.5, so +1 gives 10.5; at 40 the next step gives 40.5,
    // which is clamped back to 40.
    value = std::clamp(steps * range.step, range.min, range.max);
    unsaved = true;
    Refresh();
}

void CameraSpeedPanel::Save() {
    CameraSpeedSession::Save(editing);
    unsaved = false;
    Refresh();
}

void CameraSpeedPanel::Restore() {
    CameraSpeedSession::Clear();
    // Read after the clear, so the working copy does not pick up the values being dropped.
    editing = CameraSpeedSession::Effective(asset);
    unsaved = false;
    Refresh();
}

void CameraSpeedPanel::Refresh() {
    // The label at index i shows the Field whose value is i, so valueLabels must follow the enum's
    // order. A speed of 0.5 reads "speed 0.50".
    for (int i = 0; i < kFieldCount; ++i)
        if (Engine::Text* label = valueLabels[static_cast<std::size_t>(i)].Get())
            label->SetText(fmt::format("{} {:.2f}", NameOf(static_cast<Field>(i)), Value(editing, static_cast<Field>(i))));
    // Unsaved edits take precedence over an existing save in the text.
    if (Engine::Text* label = stateLabel.Get())
        label->SetText(unsaved ? "not saved" : CameraSpeedSession::HasSaved() ? "saved for this run" : "as shipped");
}

}  // namespace Torvane::UI
