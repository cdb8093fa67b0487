/*
 * Builds the debug overlay on its own screen canvas and gives the user's controller a keyboard pan
 * for the camera. AddTo is the entry and does nothing unless SetEnabled(true) ran before it. Each
 * panel comes as a pair: a holder object carrying the component, and a panel object with the
 * buttons and labels. Presses reach the component through a captured pointer, and the component
 * writes back through the label pointers handed to it here. The camera-speed panel and the pan
 * receive the same settings pointer, taken from the scene's camera mover.
 */
#include "content/harness/debug_tools.h"

#include <functional>
#include <string>

#include "content/harness/battle_sandbox.h"
#include "content/prefabs/ui_parts.h"
#include "data/base_unit_config.h"
#include "data/camera_mover_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_assets.h"
#include "player/camera_key_pan.h"
#include "player/camera_mover.h"
#include "player/user_controller.h"
#include "ui/camera_speed_panel.h"
#include "ui/debug_panel.h"

namespace Torvane::Content {

using namespace Torvane::Engine;
using UiParts::AddLabel;
using UiParts::Child;
using UiParts::Place;

namespace {

// One flag for the whole program, off until SetEnabled changes it. Being local to the function, it
// is initialised on first use, whatever the order of other statics.
bool& EnabledFlag() {
    static bool enabled = false;
    return enabled;
}

constexpr Vector2 kButton{44.0f, 32.0f};
// The 32 pixel button height plus a gap of 6.
constexpr float kRow = 38.0f;
constexpr Color kBack{0.05f, 0.05f, 0.08f, 0.8f};
constexpr Color kButtonColor{0.25f, 0.3f, 0.45f, 1.0f};

// A panel of `rows` rows at the top right of its parent, `right` pixels from the edge.
GameObject& Panel(GameObject& parent, const char* name, int rows, float width, float right) {
    GameObject& panel = Child(parent, name);
    // Six rows give 6 * 38 + 12 = 240 pixels of height. The first row starts 10 below the top and
    // the last ends at 232, which leaves 8 at the bottom.
    Place(panel, {1, 1}, {width, kRow * static_cast<float>(rows) + 12.0f}, {-right, -8.0f}, {1, 1});
    Image& back = panel.AddComponent<Image>();
    back.color = kBack;
    back.raycastTarget = true;  // presses on the panel stay off the battlefield
    return panel;
}

// Gives the centre of a row measured from the panel's top left, y counting down as negative: row 0
// is at -10 - 16 = -26, row 1 at -64. The caller passes the centre as x, not the left edge.
Vector2 RowOffset(int row, float x) { return {x, -10.0f - kRow * static_cast<float>(row) - kButton.y / 2}; }

Button& AddButton(GameObject& panel, const std::string& text, int row, float x, float width, std::function<void()> press) {
    GameObject& object = Child(panel, text.c_str());
    // Here x is the button's left edge, so half the width is added to get the centre: x 8 and
    // width 44 give 30.
    Place(object, {0, 1}, {width, kButton.y}, RowOffset(row, x + width / 2));
    Image& image = object.AddComponent<Image>();
    image.color = kButtonColor;
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &image;
    button.OnClick.Subscribe(Delegate<void()>(&button, std::move(press)));
    Text& label = AddLabel(object, "Label", 15, {0.5f, 0.5f}, {width, kButton.y});
    label.SetText(text);
    return button;
}

Text& AddValue(GameObject& panel, int row, float x, float width) {
    Text& label = AddLabel(panel, "Value", 15, {0, 1}, {width, kButton.y}, RowOffset(row, x + width / 2));
    return label;
}

void BuildDebugPanel(GameObject& canvas, BattleSandboxScene& scene) {
    GameObject& holder = Child(canvas, "DebugPanelHolder");
    // The component's object is a sibling of the panel, so switching the panel object off leaves
    // the component's own object active.
    auto& tools = holder.AddComponent<UI::DebugPanel>();
    GameObject& panel = Panel(canvas, "DebugPanel", 6, 300.0f, 8.0f);
    tools.panel = &panel;
    tools.unitConfigs = GameAssets::I().All<Config::BaseUnitConfig>();
    tools.userController = scene.userController;
    // The button callbacks copy this pointer, so the component has to live as long as the buttons
    // do.
    UI::DebugPanel* t = &tools;
    // Columns in the 300 pixel panel: button 8 to 52, value 56 to 244, button 248 to 292, with 8
    // free at either edge.
    AddButton(panel, "<", 0, 8, kButton.x, [t] { t->NextUnit(-1); });
    tools.unitLabel = &AddValue(panel, 0, 56, 188);
    AddButton(panel, ">", 0, 248, kButton.x, [t] { t->NextUnit(1); });
    AddButton(panel, "side", 1, 8, 90, [t] { t->SwitchTeam(); });
    tools.teamLabel = &AddValue(panel, 1, 104, 80);
    AddButton(panel, "spawn", 1, 196, 96, [t] { t->SpawnUnit(); });
    AddButton(panel, "+500 gold", 2, 8, 138, [t] { t->AddGold(); });
    AddButton(panel, "+50 mana", 2, 154, 138, [t] { t->AddMana(); });
    AddButton(panel, "kill all", 3, 8, 284, [t] { t->KillAll(); });
    AddButton(panel, "slower", 4, 8, 96, [t] { t->ChangeSpeed(-1); });
    tools.speedLabel = &AddValue(panel, 4, 104, 88);
    AddButton(panel, "faster", 4, 196, 96, [t] { t->ChangeSpeed(1); });
    AddLabel(panel, "Keys", 13, {0, 1}, {284, kButton.y}, RowOffset(5, 150)).SetText("F4 this panel, F5 camera");
}

void BuildCameraSpeedPanel(GameObject& canvas, const CameraMoverSettings* asset) {
    GameObject& holder = Child(canvas, "CameraSpeedPanelHolder");
    auto& tools = holder.AddComponent<UI::CameraSpeedPanel>();
    // The debug panel covers 8 to 308 pixels from the right edge, so 316 puts this one to its left
    // with a gap of 8.
    GameObject& panel = Panel(canvas, "CameraSpeedPanel", 6, 300.0f, 316.0f);
    tools.panel = &panel;
    tools.asset = asset;
    UI::CameraSpeedPanel* t = &tools;
    // One row per field, starting at row 0. Rows 4 and 5 hold the save buttons and the state text,
    // so a fifth field would land on top of them.
    for (int i = 0; i < UI::CameraSpeedPanel::kFieldCount; ++i) {
        // Captured by value, so each button keeps the field of its own row after the loop moves
        // on.
        const auto field = static_cast<UI::CameraSpeedPanel::Field>(i);
        AddButton(panel, "-", i, 8, kButton.x, [t, field] { t->Change(field, -1); });
        tools.valueLabels[static_cast<std::size_t>(i)] = &AddValue(panel, i, 56, 188);
        AddButton(panel, "+", i, 248, kButton.x, [t, field] { t->Change(field, 1); });
    }
    AddButton(panel, "save", 4, 8, 138, [t] { t->Save(); });
    AddButton(panel, "as shipped", 4, 154, 138, [t] { t->Restore(); });
    tools.stateLabel = &AddValue(panel, 5, 8, 284);
}

}  // namespace

// Read when AddTo runs; tools that are already built stay as they are.
void DebugTools::SetEnabled(bool enabled) { EnabledFlag() = enabled; }
bool DebugTools::Enabled() { return EnabledFlag(); }

void DebugTools::AddTo(BattleSandboxScene& scene) {
    if (!Enabled() || !scene.userController) return;
    GameObject& canvas = World::CreateGameObject("DebugTools");
    canvas.SetLayer(LayerMask::NameToLayer("UI"));
    canvas.AddComponent<RectTransform>();
    auto& c = canvas.AddComponent<Canvas>();
    c.renderMode = RenderMode::ScreenSpaceOverlay;
    c.sortingOrder = kSortingOrder;
    canvas.AddComponent<CanvasScaler>();
    const CameraMover* mover = scene.cameraMover;
    BuildDebugPanel(canvas, scene);
    // Without a camera mover both this panel and the pan below are given null settings.
    BuildCameraSpeedPanel(canvas, mover ? mover->settings : nullptr);

    // On the user's side, so the match switches it on and off with the other abilities.
    auto& pan = scene.userController->gameObject().AddComponent<CameraKeyPan>();
    pan.camTr = scene.cameraRig;
    pan.settings = mover ? mover->settings : nullptr;
    pan.minZ = SandboxLayout::kCameraMinZ;
    pan.maxZ = SandboxLayout::kCameraMaxZ;
    // Joins the list last, once its transform, settings and z limits are filled in.
    scene.userController->abilities.push_back(&pan);
}

}  // namespace Torvane::Content
