/*
 * Builds the awards panel as a prefab. Create keeps the view config in a lambda, and each time the
 * prefab is built that lambda passes the new root and the config to Build. Build registers the
 * sprites, lays out the child objects, then adds the AwardsPanel component and points its fields
 * at what it has just made, so the component comes after everything it refers to. Images and
 * sprites meet by name alone, which is why registration has to come first.
 */
#include "content/prefabs/awards_panel_prefab.h"

#include <string>
#include <utility>

#include "audio/audio_name.h"
#include "content/prefabs/ui_parts.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/math/color.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "ui/awards_panel.h"
#include "progression/awards_view_config.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::Sprite;
using Engine::SpriteShape;
using Engine::Text;
using Engine::Vector2;
using namespace UiParts;

constexpr const char* kLightSprite = "AwardsLight";
constexpr const char* kVictorySprite = "AwardsVictory";
constexpr const char* kDefeatSprite = "AwardsDefeat";
constexpr const char* kNewLevelSprite = "AwardsNewLevel";
constexpr const char* kBarBackSprite = "AwardsProgressBack";
constexpr const char* kBarFillSprite = "AwardsProgressFill";

// The default size equals the 128 by 128 AwardIcon image in Build, so award badges that pass no
// size are drawn at their own scale.
Sprite Badge(std::string name, SpriteShape shape, Color fill, std::string glyph, Vector2 size = {128.0f, 128.0f}) {
    return MakeSprite(std::move(name), shape, fill, Color(1.0f, 1.0f, 1.0f, 0.9f), std::move(glyph), size);
}

void Build(GameObject& root, const std::shared_ptr<const Awards::AwardsViewConfig>& config) {
    AwardsPanelPrefab::RegisterSprites();

    RectTransform& rootRect = root.AddComponent<RectTransform>();
    rootRect.StretchToParent();
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    // At 50 this canvas draws over the battle HUD at 11 and the end screen at 40.
    canvas.sortingOrder = AwardsPanelPrefab::kSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();

    // Created first so that the siblings added later draw over it. It is left out of the hidden
    // list below, so it catches taps from the moment the root is activated.
    GameObject& tapObject = Child(root, "TapArea");
    Image& tapArea = tapObject.AddComponent<Image>();
    tapArea.color = Color(0.0f, 0.0f, 0.0f, 0.55f);  // dims the battle behind the panel
    tapArea.raycastTarget = true;
    tapArea.rectTransform().StretchToParent();

    Image& light = AddImage(root, "Light", kLightSprite, {0.5f, 0.55f}, {560.0f, 560.0f});
    // Victory, defeat and new level share one rectangle, so two of them active together would
    // cover each other; all three start inactive.
    Image& victory = AddImage(root, "Victory", kVictorySprite, {0.5f, 0.85f}, {480.0f, 120.0f});
    Image& defeat = AddImage(root, "Defeat", kDefeatSprite, {0.5f, 0.85f}, {480.0f, 120.0f});
    Image& newLevel = AddImage(root, "NewLevel", kNewLevelSprite, {0.5f, 0.85f}, {480.0f, 120.0f});

    Image& avatar = AddImage(root, "WarleaderIcon", "", {0.5f, 0.55f}, {220.0f, 220.0f});
    Engine::Animator& avatarAnimator = avatar.gameObject().AddComponent<Engine::Animator>();
    Image& awardIcon = AddImage(root, "AwardIcon", "", {0.5f, 0.55f}, {128.0f, 128.0f});
    Text& text = AddLabel(root, "Text", 36, {0.5f, 0.25f}, {900.0f, 80.0f});

    GameObject& bar = Child(root, "ProgressBar");
    Place(bar, {0.5f, 0.2f}, {600.0f, 120.0f});
    Image& back = AddImage(bar, "Back", kBarBackSprite, {0.5f, 0.3f}, {600.0f, 40.0f});
    (void)back;
    // 592 by 32 inside the 600 by 40 back leaves a 4-unit border on each side. The fill is added
    // after the back so that it draws on top, and a fill amount of 0 makes the bar start empty.
    Image& fill = AddImage(bar, "Fill", kBarFillSprite, {0.5f, 0.3f}, {592.0f, 32.0f});
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0.0f);
    Text& experience = AddLabel(bar, "ExperienceLabel", 24, {0.5f, 0.3f}, {600.0f, 40.0f});
    Text& level = AddLabel(bar, "LevelLabel", 30, {0.5f, 0.85f}, {300.0f, 40.0f});

    // Hiding the bar object hides its back, fill and both labels with it. The avatar, the text and
    // the tap area stay active and appear as soon as the root does.
    for (GameObject* hidden : {&light.gameObject(), &victory.gameObject(), &defeat.gameObject(),
                               &newLevel.gameObject(), &awardIcon.gameObject(), &bar})
        hidden->SetActive(false);

    UI::AwardsPanel& panel = root.AddComponent<UI::AwardsPanel>();
    panel.kingdomColor = Color(1.0f, 0.84f, 0.42f, 1.0f);    // warm gold
    panel.immortalsColor = Color(0.56f, 0.95f, 0.62f, 1.0f);  // ghostly green
    panel.warleaderIcon = &avatar;
    panel.lightImage = &light;
    panel.awardIcon = &awardIcon;
    panel.victoryImage = &victory;
    panel.defeatImage = &defeat;
    // The panel gets the fill image here and the whole bar object in progressBar, so the amount
    // and the bar's visibility can be changed separately.
    panel.progressBarImage = &fill;
    panel.newLevelLabel = &newLevel;
    panel.text = &text;
    panel.experienceLabel = &experience;
    panel.warleaderLevelLabel = &level;
    panel.avatarAnimator = &avatarAnimator;
    panel.progressBar = &bar;
    panel.awardsViewConfig = config;
    panel.rewardSound = AudioName::BookResearched;

    root.SetActive(false);
}

}  // namespace

void AwardsPanelPrefab::RegisterSprites() {
    Register(Badge(kLightSprite, SpriteShape::Circle, Color(1.0f, 1.0f, 1.0f, 0.35f), "", {512.0f, 512.0f}));
    Register(Badge(kVictorySprite, SpriteShape::RoundedRectangle, Color(0.85f, 0.65f, 0.15f), "VICTORY",
                   {480.0f, 120.0f}));
    Register(Badge(kDefeatSprite, SpriteShape::RoundedRectangle, Color(0.45f, 0.12f, 0.12f), "DEFEAT",
                   {480.0f, 120.0f}));
    Register(Badge(kNewLevelSprite, SpriteShape::RoundedRectangle, Color(0.2f, 0.45f, 0.85f), "NEW LEVEL",
                   {480.0f, 120.0f}));
    Register(Badge(kBarBackSprite, SpriteShape::RoundedRectangle, Color(0.1f, 0.1f, 0.12f), "", {600.0f, 40.0f}));
    Register(Badge(kBarFillSprite, SpriteShape::RoundedRectangle, Color(0.35f, 0.8f, 0.3f), "", {592.0f, 32.0f}));

    // Build does not mention the names from here on. They are matched by name from elsewhere, such
    // as the awards config, so a rename here has to be repeated there.
    Register(Badge("AwardMaxMana", SpriteShape::Circle, Color(0.2f, 0.4f, 0.95f), "MP"));
    Register(Badge("AwardManaRestore", SpriteShape::Circle, Color(0.3f, 0.6f, 1.0f), "MP+"));
    Register(Badge("AwardCastleAttackRange", SpriteShape::Diamond, Color(0.55f, 0.55f, 0.6f), "RNG"));
    Register(Badge("AwardCastleDamage", SpriteShape::Diamond, Color(0.8f, 0.25f, 0.2f), "DMG"));
    Register(Badge("AwardCastleAttackSpeed", SpriteShape::Diamond, Color(0.9f, 0.55f, 0.15f), "SPD"));
    Register(Badge("AwardGoldIncomeDelay", SpriteShape::Circle, Color(0.85f, 0.7f, 0.1f), "INC"));
    Register(Badge("AwardStartGold", SpriteShape::Circle, Color(0.95f, 0.8f, 0.2f), "G"));
    Register(Badge("AwardPVPUnlocked", SpriteShape::Star, Color(0.75f, 0.2f, 0.25f), "PVP"));
    Register(Badge("AwardImmortalsUnlocked", SpriteShape::Star, Color(0.35f, 0.75f, 0.45f), "IMM"));

    Register(Badge("WarleaderKingdom", SpriteShape::Circle, Color(0.25f, 0.4f, 0.8f), "K", {220.0f, 220.0f}));
    Register(Badge("WarleaderImmortals", SpriteShape::Circle, Color(0.3f, 0.55f, 0.35f), "I", {220.0f, 220.0f}));
}

Engine::Prefab AwardsPanelPrefab::Create(std::shared_ptr<const Awards::AwardsViewConfig> config) {
    // The closure holds a share of the config, which keeps it alive as long as the prefab can
    // still be built; each panel built from it gets the same config.
    return Engine::Prefab(kName, [config = std::move(config)](GameObject& root) { Build(root, config); });
}

}  // namespace Torvane::Content
