/*
 * Assembles the battle interface from small Build functions, each of which fills the root it is
 * given with child objects, adds the controlling component and points that component's fields at
 * the children. BuildHud and BuildEndGameScreen make larger templates by running the smaller
 * functions on child objects, and Register offers each piece as a prefab of its own. Every public
 * Build function registers the shared sprites first, so a piece can be built alone or nested, in
 * any order. The order of children matters throughout, because later siblings draw over earlier
 * ones and take their taps. Spell icons are the exception to self-registration: they come from the
 * spell assets through RegisterSpellSprites.
 */
#include "content/prefabs/battle_hud_prefab.h"

#include <string>
#include <utility>

#include "content/prefabs/ui_parts.h"
#include "data/spell_asset.h"
#include "data/spell_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/math/color.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/prefab_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "engine/storage/xml_serializer.h"
#include "ui/agree_field.h"
#include "ui/down_right_corner_manager.h"
#include "ui/end_game_buttons_controller.h"
#include "ui/end_game_ui.h"
#include "ui/game_exit_popup.h"
#include "ui/game_quit_button.h"
#include "ui/game_timer_label.h"
#include "ui/game_ui_layout.h"
#include "ui/loss_canvas.h"
#include "ui/main_menu_button.h"
#include "ui/pause_button.h"
#include "core/popup_manager.h"
#include "ui/spell_button.h"
#include "ui/spell_spresenter.h"
#include "ui/spells_panel.h"
#include "ui/waves_presenter.h"
#include "ui/win_canvas.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::SpriteShape;
using Engine::Text;
using Engine::Vector2;
using namespace UiParts;

constexpr const char* kSpellFrameSprite = "Hud/SpellFrame";
constexpr const char* kSpellRingSprite = "Hud/SpellRecharge";
constexpr const char* kPauseSprite = "Hud/Pause";
constexpr const char* kContinueSprite = "Hud/Continue";
constexpr const char* kPauseScreenSprite = "Hud/PauseScreen";
constexpr const char* kQuitSprite = "Hud/Quit";
constexpr const char* kMenuSprite = "Hud/Menu";
constexpr const char* kPanelSprite = "Hud/Panel";
constexpr const char* kButtonSprite = "Hud/Button";
constexpr const char* kWavesBarSprite = "Hud/WavesBar";
constexpr const char* kWavesBackSprite = "Hud/WavesBarBack";
constexpr const char* kWavesIconSprite = "Hud/WavesIcon";
constexpr const char* kTimerBackSprite = "Hud/TimerBack";
constexpr const char* kTimerMarkSprite = "Hud/TimerEnd";
constexpr const char* kShadeSprite = "Hud/Shade";

constexpr Color kEdge{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kPanelFill{0.1f, 0.12f, 0.18f, 0.92f};
constexpr Color kManaColor{0.3f, 0.55f, 1.0f, 1.0f};
// The win and loss colors are used beyond the end screen titles: the win color also fills the
// clock-end mark, and the loss color fills the waves bar and the wave icon. Changing either one
// changes those too.
constexpr Color kWinColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kLossColor{0.85f, 0.25f, 0.2f, 1.0f};

// Callers pass an empty text where a component is handed the label to fill in later, as with the
// clock, the waves and the corner panel.
Text& Label(GameObject& parent, const char* name, const char* text, int fontSize, Vector2 anchor, Vector2 size,
            Vector2 offset = {}) {
    Text& label = AddLabel(parent, name, fontSize, anchor, size, offset);
    label.SetText(text);
    return label;
}

// A clickable image with a caption.
Engine::Button& TextButton(GameObject& parent, const char* name, const char* caption, Vector2 anchor, Vector2 size,
                           Vector2 offset = {}) {
    GameObject& object = Child(parent, name);
    Place(object, anchor, size, offset);
    Image& face = ImageOn(object, kButtonSprite, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    // The caption is the only Text beneath the button, and BuildCornerPanel relies on that when it
    // fetches the upgrade caption with GetComponentInChildren.
    Label(object, "Text", caption, 24, {0.5f, 0.5f}, size);
    return button;
}

// Unlike TextButton, this neither creates nor places the object; callers place it first and then
// turn it into a button here.
Engine::Button& IconButton(GameObject& object, const char* sprite) {
    Image& face = ImageOn(object, sprite, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    return button;
}

UI::SpellButton& BuildSpellButton(GameObject& row, int index) {
    const std::string name = "SpellButton" + std::to_string(index);
    GameObject& object = Child(row, name.c_str());
    // Buttons are 110 wide on a 120 step, which leaves a gap of 10. The centers fall at 55, 175
    // and 295 for indices 0 to 2, so the last one ends at 350, inside the 360-wide panel.
    Place(object, {0.0f, 0.5f}, {110.0f, 110.0f}, {55.0f + 120.0f * static_cast<float>(index), 0.0f});
    Image& frame = ImageOn(object, kSpellFrameSprite, true);  // the whole face takes the press
    Engine::Button& widget = object.AddComponent<Engine::Button>();
    widget.targetGraphic = &frame;

    // The ring is 104 across and the 84-wide icon is added after it, so the icon covers the middle
    // and a band of 10 units stays visible around it. The radial fill sweeps along that band.
    Image& ring = AddImage(object, "Cooldown", kSpellRingSprite, {0.5f, 0.5f}, {104.0f, 104.0f});
    ring.type = Engine::ImageType::Filled;
    ring.fillMethod = Engine::FillMethod::Radial360;
    ring.fillOrigin = 0;
    Image& icon = AddImage(object, "Icon", "", {0.5f, 0.5f}, {84.0f, 84.0f});

    auto& button = object.AddComponent<UI::SpellButton>();
    button.cooldownImage = &ring;
    button.spellIcon = &icon;
    return button;
}

// Shared body of the two end canvases. `win` decides which component the root receives and whether
// a Next button exists; on a loss nextMapButton is left as the controller's own default.
void BuildCanvasContent(GameObject& root, const char* title, Color titleColor, bool win) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.StretchToParent();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    // Far larger than the panel so that it darkens the area around it, and a raycast target so
    // that taps beside the panel stop here.
    AddImage(root, "Shade", kShadeSprite, {0.5f, 0.5f}, {4000.0f, 4000.0f}).raycastTarget = true;
    GameObject& panel = Child(root, "Panel");
    Place(panel, {0.5f, 0.5f}, {560.0f, 380.0f});
    ImageOn(panel, kPanelSprite, true);
    Text& heading = Label(panel, "Title", title, 48, {0.5f, 1.0f}, {520.0f, 70.0f}, {0.0f, -50.0f});
    heading.color = titleColor;

    GameObject& rating = Child(panel, "Rating");
    Place(rating, {0.5f, 0.5f}, {400.0f, 50.0f}, {0.0f, 40.0f});
    Label(rating, "Text", "Rating", 28, {0.5f, 0.5f}, {400.0f, 50.0f});

    GameObject& field = Child(panel, "AgreeField");
    Place(field, {0.5f, 0.0f}, {520.0f, 90.0f}, {0.0f, 70.0f});
    // The campaign and duel button groups fill the same 520 by 90 area and would overlap if shown
    // together. Both are built in either case, and AgreeField receives both holders.
    GameObject& map = Child(field, "MapButtons");
    Place(map, {0.5f, 0.5f}, {520.0f, 90.0f});
    GameObject& pvp = Child(field, "PvpButtons");
    Place(pvp, {0.5f, 0.5f}, {520.0f, 90.0f});
    // These two get no click handler here. BuildEndGameScreen looks them up by these exact object
    // names, and a lookup that finds nothing is skipped silently, so a renamed button would simply
    // stop responding.
    Engine::Button& replay = TextButton(pvp, "ReplayButton", "Replay", {0.5f, 0.5f}, {200.0f, 70.0f}, {-120.0f, 0.0f});
    Engine::Button& proceed = TextButton(pvp, "ContinueButton", "Continue", {0.5f, 0.5f}, {200.0f, 70.0f},
                                         {120.0f, 0.0f});
    (void)replay;
    (void)proceed;

    auto& buttons = map.AddComponent<EndGameButtonsController>();
    // Three 150-wide buttons at -170, 0 and 170 leave gaps of 20 and span 490 of the 520
    // available. On a loss the right-hand place stays empty and the other two do not move.
    buttons.mapButton = &TextButton(map, "MapButton", "Map", {0.5f, 0.5f}, {150.0f, 70.0f}, {-170.0f, 0.0f});
    buttons.restartButton = &TextButton(map, "RestartButton", "Restart", {0.5f, 0.5f}, {150.0f, 70.0f});
    if (win)
        buttons.nextMapButton = &TextButton(map, "NextButton", "Next", {0.5f, 0.5f}, {150.0f, 70.0f}, {170.0f, 0.0f});

    auto& agree = field.AddComponent<AgreeField>();
    agree.mapButtonsHolder = &map;
    agree.pvpButtonsHolder = &pvp;

    // The common fields are set through the base class, but the component added is the concrete
    // one, because BuildEndGameScreen asks for WinCanvas and LossCanvas by type.
    EndGameCanvas* end = nullptr;
    if (win)
        end = &root.AddComponent<WinCanvas>();
    else
        end = &root.AddComponent<LossCanvas>();
    end->canvas = &canvas;
    end->agreeField = &agree;
    end->raitingField = &rating.transform();
    canvas.SetEnabled(false);  // the end screen enables the one it shows
}

// Returns the first button whose object has this name, or nullptr. The win and loss canvases use
// the same button names, so the search must start from one of them and not from the whole end
// screen.
Engine::Button* FindButton(GameObject& root, const char* name) {
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
        if (button->gameObject().name == name) return button;
    return nullptr;
}

}  // namespace

void BattleHudPrefab::RegisterSprites() {
    UiParts::Register(
        MakeSprite(kSpellFrameSprite, SpriteShape::Circle, {0.12f, 0.14f, 0.22f, 0.95f}, kEdge, {}, {110.0f, 110.0f}));
    UiParts::Register(
        MakeSprite(kSpellRingSprite, SpriteShape::Circle, kManaColor, Color::clear(), {}, {104.0f, 104.0f}));
    UiParts::Register(MakeSprite(kPauseSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, "II", {64.0f, 64.0f}));
    UiParts::Register(
        MakeSprite(kContinueSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, ">", {64.0f, 64.0f}));
    UiParts::Register(MakeSprite(kPauseScreenSprite, SpriteShape::Rectangle, {0.0f, 0.0f, 0.0f, 0.45f}, Color::clear(),
                                 {}, {64.0f, 64.0f}));
    UiParts::Register(MakeSprite(kQuitSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, "X", {64.0f, 64.0f}));
    UiParts::Register(MakeSprite(kMenuSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, "=", {64.0f, 64.0f}));
    UiParts::Register(MakeSprite(kPanelSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, {}, {400.0f, 240.0f}));
    UiParts::Register(MakeSprite(kButtonSprite, SpriteShape::RoundedRectangle, {0.22f, 0.3f, 0.48f, 1.0f}, kEdge, {},
                                 {200.0f, 70.0f}));
    UiParts::Register(
        MakeSprite(kWavesBarSprite, SpriteShape::RoundedRectangle, kLossColor, Color::clear(), {}, {400.0f, 20.0f}));
    UiParts::Register(MakeSprite(kWavesBackSprite, SpriteShape::RoundedRectangle, {0.08f, 0.1f, 0.2f, 0.9f}, kEdge, {},
                                 {408.0f, 28.0f}));
    UiParts::Register(
        MakeSprite(kWavesIconSprite, SpriteShape::Diamond, kLossColor, Color::white(), "!", {40.0f, 40.0f}));
    UiParts::Register(
        MakeSprite(kTimerBackSprite, SpriteShape::RoundedRectangle, kPanelFill, kEdge, {}, {160.0f, 56.0f}));
    UiParts::Register(
        MakeSprite(kTimerMarkSprite, SpriteShape::Circle, kWinColor, Color::white(), "T", {56.0f, 56.0f}));
    UiParts::Register(
        MakeSprite(kShadeSprite, SpriteShape::Rectangle, {0.0f, 0.0f, 0.0f, 0.6f}, Color::clear(), {}, {64.0f, 64.0f}));
    // One outline star per spell type: the fill is clear and only the edge is white. The name is
    // SpellSpresenter's prefix followed by whatever XmlSerializer reports for the enumerator, so a
    // change to either one renames the sprite.
    for (auto type : {Data::SpellType::Arrows, Data::SpellType::Meteor, Data::SpellType::Ice,
                      Data::SpellType::Lightninging, Data::SpellType::Coruption, Data::SpellType::Defense}) {
        const std::string name =
            std::string(UI::SpellSpresenter::kShapeSpritePrefix) +
            std::string(Engine::XmlSerializer::EnumName(type).value_or(""));
        UiParts::Register(MakeSprite(name, SpriteShape::Star, Color::clear(), Color::white(), {}, {64.0f, 64.0f}));
    }
}

void BattleHudPrefab::RegisterSpellSprites(const std::vector<SpellAsset>& spells) {
    for (const SpellAsset& spell : spells) {
        // A picture registered earlier under the same name wins over the generated one. When
        // several spells share an icon name, the first in the list decides its color.
        if (spell.Icon.empty() || Engine::SpriteRegistry::Contains(spell.Icon)) continue;
        const Color fill = spell.Race == Race::Immortals ? Color{0.35f, 0.7f, 0.42f, 1.0f}
                                                         : Color{0.26f, 0.45f, 0.85f, 1.0f};
        // "SpellColdBolt" reads "CB": the capitals after the prefix.
        std::string glyph;
        // Starting at 5 steps over "Spell" by length, without comparing it: "SpellIce" gives "I",
        // while a name such as "FrostNova" would give "N". Names of five characters or fewer give
        // an empty glyph.
        for (std::size_t i = 5; i < spell.Icon.size(); ++i)
            if (spell.Icon[i] >= 'A' && spell.Icon[i] <= 'Z') glyph += spell.Icon[i];
        UiParts::Register(MakeSprite(spell.Icon, SpriteShape::Circle, fill, Color::white(), glyph, {84.0f, 84.0f}));
    }
}

void BattleHudPrefab::BuildSpellsPanel(GameObject& root) {
    RegisterSprites();
    // Three slots of 120 make the panel 360 wide. It sits in the lower right corner, 16 units in
    // from both edges, and its top at 136 is what the corner panel has to clear.
    Place(root, {1.0f, 0.0f}, {120.0f * kSpellButtons, 120.0f}, {-16.0f, 16.0f}, {1.0f, 0.0f});
    auto& panel = root.AddComponent<UI::SpellsPanel>();
    // Buttons are added in index order, so position in spellButtons matches position on screen
    // from left to right.
    for (int i = 0; i < kSpellButtons; ++i) panel.spellButtons.emplace_back(&BuildSpellButton(root, i));
}

void BattleHudPrefab::BuildTimerLabel(GameObject& root) {
    RegisterSprites();
    Place(root, {0.5f, 1.0f}, {160.0f, 56.0f}, {0.0f, -40.0f});
    // Not a raycast target, so the clock's background does not take taps.
    ImageOn(root, kTimerBackSprite, false);
    Text& text = Label(root, "Text", "", 36, {0.5f, 0.5f}, {160.0f, 56.0f});
    auto& label = root.AddComponent<UI::GameTimerLabel>();
    label.text = &text;
    root.SetActive(false);  // the clock shows it when it starts running
}

void BattleHudPrefab::BuildWavesLabel(GameObject& root) {
    RegisterSprites();
    Place(root, {0.5f, 1.0f}, {420.0f, 80.0f}, {0.0f, -50.0f});
    Text& text = Label(root, "Text", "", 28, {0.5f, 1.0f}, {420.0f, 36.0f}, {0.0f, -18.0f});
    // The back is 408 by 28 behind a 400 by 20 bar, which shows as a 4-unit border. It has to be
    // added before the bar to be drawn beneath it.
    AddImage(root, "BarBack", kWavesBackSprite, {0.5f, 0.0f}, {408.0f, 28.0f}, {0.0f, 20.0f});
    GameObject& barObject = Child(root, "Bar");
    Place(barObject, {0.5f, 0.0f}, {400.0f, 20.0f}, {0.0f, 20.0f});
    Image& bar = ImageOn(barObject, kWavesBarSprite, false);
    bar.type = Engine::ImageType::Filled;
    bar.fillMethod = Engine::FillMethod::Horizontal;
    bar.SetFillAmount(0.0f);
    // The icon rides along the bar from its left end.
    Image& icon = AddImage(barObject, "WaveIcon", kWavesIconSprite, {0.0f, 0.5f}, {40.0f, 40.0f});
    auto& presenter = root.AddComponent<UI::WavesPresenter>();
    presenter.wavesProgressImage = &bar;
    presenter.wavesIcon = &icon;
    presenter.text = &text;
}

void BattleHudPrefab::BuildCornerPanel(GameObject& root) {
    RegisterSprites();
    // Starts 150 above the bottom edge, which leaves 14 units over the top of the spells panel at
    // 136.
    Place(root, {1.0f, 0.0f}, {360.0f, 150.0f}, {-16.0f, 150.0f}, {1.0f, 0.0f});
    // A canvas of its own lets the panel be hidden by switching the canvas off while the object
    // and its DownRightCornerManager stay active.
    auto& canvas = root.AddComponent<Engine::Canvas>();
    ImageOn(root, kPanelSprite, true);
    Image& icon = AddImage(root, "BuildingIcon", "", {0.0f, 0.5f}, {96.0f, 96.0f}, {64.0f, 0.0f});
    // The icon covers 16 to 112 of the 360-wide panel. The texts are centered 50 right of the
    // middle, at 230, and being 220 wide they run from 120 to 340, clear of the icon.
    Text& name = Label(root, "BuildingName", "", 24, {0.5f, 1.0f}, {220.0f, 32.0f}, {50.0f, -26.0f});
    Text& level = Label(root, "Level", "", 22, {0.5f, 0.5f}, {220.0f, 30.0f}, {50.0f, 4.0f});
    Engine::Button& upgrade = TextButton(root, "UpgradeButton", "", {0.5f, 0.0f}, {200.0f, 44.0f}, {50.0f, 30.0f});
    Text* upgradeText = upgrade.gameObject().GetComponentInChildren<Text>();
    auto& corner = root.AddComponent<DownRightCornerManager>();
    corner.lvlText = &level;
    corner.buildingNameText = &name;
    corner.upgrText = upgradeText;
    corner.buildingIcon = &icon;
    corner.upgradeButton = &upgrade;
    canvas.SetEnabled(false);  // shown while a building is selected
}

void BattleHudPrefab::BuildPauseButton(GameObject& root) {
    RegisterSprites();
    Place(root, {1.0f, 1.0f}, {64.0f, 64.0f}, {-48.0f, -110.0f});
    // Drawn before the button and covering the screen: while paused, taps reach only the
    // pieces drawn over it.
    Image& screen = AddImage(root, "PauseScreen", kPauseScreenSprite, {0.5f, 0.5f}, {8000.0f, 8000.0f});
    screen.raycastTarget = true;
    screen.SetEnabled(false);
    // The button lives on a child and not on the root, because children draw over their parent: a
    // face on the root would end up underneath the pause screen and could not be pressed to
    // continue.
    GameObject& face = Child(root, "Face");
    Place(face, {0.5f, 0.5f}, {64.0f, 64.0f});
    Engine::Button& button = IconButton(face, kPauseSprite);
    Image& continueImage = AddImage(face, "Continue", kContinueSprite, {0.5f, 0.5f}, {64.0f, 64.0f});
    continueImage.raycastTarget = true;  // while paused it is the face that takes the press
    continueImage.SetEnabled(false);
    auto& pause = root.AddComponent<GameUI::PauseButton>();
    pause.pauseButton = &button;
    // This is the pause picture that IconButton put on the face itself; the continue picture is on
    // a child object and is passed separately below.
    pause.pauseImage = face.GetComponent<Image>();
    pause.continueImage = &continueImage;
    pause.pauseScreen = &screen;
}

void BattleHudPrefab::BuildQuitButton(GameObject& root) {
    RegisterSprites();
    // Pause, quit and main menu sit in one row at -48, -124 and -200 from the right edge. The step
    // of 76 with 64-wide buttons leaves gaps of 12.
    Place(root, {1.0f, 1.0f}, {64.0f, 64.0f}, {-124.0f, -110.0f});
    Engine::Button& button = IconButton(root, kQuitSprite);
    root.AddComponent<GameUI::GameQuitButton>().button = &button;
}

// BuildHud does not include this button; it is offered only as a prefab of its own, with its place
// in the row kept free.
void BattleHudPrefab::BuildMainMenuButton(GameObject& root) {
    RegisterSprites();
    Place(root, {1.0f, 1.0f}, {64.0f, 64.0f}, {-200.0f, -110.0f});
    Engine::Button& button = IconButton(root, kMenuSprite);
    root.AddComponent<GameUI::MainMenuButton>().btn = &button;
}

void BattleHudPrefab::BuildExitPopup(GameObject& root) {
    RegisterSprites();
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.StretchToParent();
    // Added before the panel so that the popup's own buttons draw over it, while taps anywhere
    // else are caught by the shade.
    AddImage(root, "Shade", kShadeSprite, {0.5f, 0.5f}, {8000.0f, 8000.0f}).raycastTarget = true;
    GameObject& panel = Child(root, "Panel");
    Place(panel, {0.5f, 0.5f}, {480.0f, 240.0f});
    ImageOn(panel, kPanelSprite, true);
    Label(panel, "Text", kExitText, 32, {0.5f, 1.0f}, {440.0f, 60.0f}, {0.0f, -60.0f});
    auto& popup = root.AddComponent<UI::GameExitPopup>();
    // Two 180-wide buttons centered at -110 and 110 leave a gap of 40 and reach 200 to each side,
    // inside the panel's half width of 240.
    popup.exitButton = &TextButton(panel, "ExitButton", "Exit", {0.5f, 0.0f}, {180.0f, 64.0f}, {-110.0f, 60.0f});
    popup.continueButton =
        &TextButton(panel, "ContinueButton", "Continue", {0.5f, 0.0f}, {180.0f, 64.0f}, {110.0f, 60.0f});
    root.SetActive(false);  // shown by the back key or the quit button
}

void BattleHudPrefab::BuildWinCanvas(GameObject& root) {
    RegisterSprites();
    BuildCanvasContent(root, kWinText, kWinColor, true);
}

void BattleHudPrefab::BuildLossCanvas(GameObject& root) {
    RegisterSprites();
    BuildCanvasContent(root, kLossText, kLossColor, false);
}

void BattleHudPrefab::BuildEndGameScreen(GameObject& root) {
    RegisterSprites();
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.StretchToParent();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    // At 40 the end screen covers the HUD at 11 and stays below the awards panel at 50.
    canvas.sortingOrder = kEndScreenSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
    auto& screen = root.AddComponent<Core::EndGameUI>();
    screen.canvas = &canvas;

    GameObject& winObject = Child(root, "WinCanvas");
    BuildWinCanvas(winObject);
    GameObject& lossObject = Child(root, "LossCanvas");
    BuildLossCanvas(lossObject);
    screen.winCanvas = winObject.GetComponent<WinCanvas>();
    screen.lossCanvas = lossObject.GetComponent<LossCanvas>();

    // Added after the canvas content, so the mark draws over the panel. At 230, 150 from the
    // center and 56 across, it reaches 258 and 178, just inside the panel's upper right corner at
    // 280 and 190. As a child of the win canvas it can only be seen together with it.
    Image& winMark =
        AddImage(winObject, "TimerEndWin", kTimerMarkSprite, {0.5f, 0.5f}, {56.0f, 56.0f}, {230.0f, 150.0f});
    winMark.gameObject().SetActive(false);
    Image& lossMark =
        AddImage(lossObject, "TimerEndLose", kTimerMarkSprite, {0.5f, 0.5f}, {56.0f, 56.0f}, {230.0f, 150.0f});
    lossMark.gameObject().SetActive(false);
    screen.timerEndWinLabel = &winMark;
    screen.timerEndLoseLabel = &lossMark;

    // Each side has its own copy of the buttons, so the binding is done once per side, with both
    // leading to the same screen. It has to wait until both canvases are built, since the buttons
    // are found by searching them.
    for (GameObject* side : {&winObject, &lossObject}) {
        if (auto* buttons = side->GetComponentInChildren<EndGameButtonsController>(true)) buttons->endGameUI = &screen;
        // The duel's buttons: the screen and they live and die together.
        if (Engine::Button* replay = FindButton(*side, "ReplayButton"))
            replay->OnClick.Subscribe(Engine::Delegate<void()>(&screen, [&screen] { screen.Replay(); }));
        if (Engine::Button* proceed = FindButton(*side, "ContinueButton"))
            proceed->OnClick.Subscribe(Engine::Delegate<void()>(&screen, [&screen] { screen.Continue(); }));
    }
}

void BattleHudPrefab::BuildHud(GameObject& root, bool duel) {
    RegisterSprites();
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.StretchToParent();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kHudSortingOrder;
    auto& layout = root.AddComponent<GameUI::GameUILayout>();
    layout.canvas = &canvas;

    // A match has either a clock or a waves label, and the one not chosen is not built at all.
    if (duel)
        BuildTimerLabel(Child(root, "DuelTimerLabel"));
    else
        BuildWavesLabel(Child(root, "WavesLabel"));
    BuildSpellsPanel(Child(root, "SpellsPanel"));
    BuildCornerPanel(Child(root, "CornerPanel"));
    // The position in this sequence decides what works during a pause. The pause screen covers the
    // waves label or clock, the spells and the corner panel built before it, while the quit button
    // and exit popup come later and can still be tapped. The popup is last so that its shade
    // covers all the rest.
    BuildPauseButton(Child(root, "PauseButton"));
    BuildQuitButton(Child(root, "QuitButton"));
    BuildExitPopup(Child(root, "ExitPopup"));
    // Added once the children exist, so the exit popup, and in a duel the clock, are already in
    // its subtree although both are built hidden.
    root.AddComponent<UI::PopupManager>();
}

void BattleHudPrefab::Register() {
    // A plain function pointer is enough because the pieces in the table all share one signature.
    // BuildHud also needs the duel flag, so its two prefabs are registered below through lambdas
    // that fix it.
    struct Row {
        const char* name;
        void (*build)(GameObject&);
    };
    static constexpr Row kRows[] = {
        {kSpellsPanel, &BuildSpellsPanel},   {kTimerLabel, &BuildTimerLabel},
        {kWavesLabel, &BuildWavesLabel},     {kCornerPanel, &BuildCornerPanel},
        {kPauseButton, &BuildPauseButton},   {kQuitButton, &BuildQuitButton},
        {kMainMenuButton, &BuildMainMenuButton}, {kExitPopup, &BuildExitPopup},
        {kWinCanvas, &BuildWinCanvas},       {kLossCanvas, &BuildLossCanvas},
        {kEndGameScreen, &BuildEndGameScreen},
    };
    // The check keeps a template that was registered earlier under the same name, and makes it
    // harmless to call Register more than once.
    for (const Row& row : kRows)
        if (!Engine::PrefabRegistry::Contains(row.name))
            Engine::PrefabRegistry::Register(Engine::Prefab(row.name, row.build));
    if (!Engine::PrefabRegistry::Contains(kDuelHud))
        Engine::PrefabRegistry::Register(Engine::Prefab(kDuelHud, [](GameObject& root) { BuildHud(root, true); }));
    if (!Engine::PrefabRegistry::Contains(kWavesHud))
        Engine::PrefabRegistry::Register(Engine::Prefab(kWavesHud, [](GameObject& root) { BuildHud(root, false); }));
}

void RegisterBattleHudPrefabs() { BattleHudPrefab::Register(); }

}  // namespace Torvane::Content
