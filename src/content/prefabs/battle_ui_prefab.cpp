#include "content/prefabs/battle_ui_prefab.h"

#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "content/prefabs/ui_parts.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/math/color.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "player/gold_text.h"
#include "player/mana_bar.h"
#include "player/not_enogh_text.h"
#include "ui/building_levls_sprite_holder.h"
#include "ui/building_limit_popup.h"
#include "ui/building_limit_ui.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "core/popup_manager.h"

namespace Torvane::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::RectTransform;
using Engine::SpriteShape;
using Engine::Text;
using namespace UiParts;

constexpr const char* kButtonFrameSprite = "BattleUI/BuildButton";
constexpr const char* kPriceFrameSprite = "BattleUI/PriceFrame";
constexpr const char* kGoldSprite = "BattleUI/Gold";
constexpr const char* kManaFillSprite = "BattleUI/ManaFill";
constexpr const char* kManaFillEmptySprite = "BattleUI/ManaFillEmpty";
constexpr const char* kManaBaseSprite = "BattleUI/ManaBase";
constexpr const char* kManaBaseEmptySprite = "BattleUI/ManaBaseEmpty";
constexpr const char* kLimitSprite = "BattleUI/Limit";
constexpr const char* kPanelSprite = "BattleUI/UpgradePanel";
constexpr const char* kSlotSprite = "BattleUI/UpgradeSlot";
constexpr const char* kArrowSprite = "BattleUI/UpgradeArrow";
constexpr const char* kLockSprite = "BattleUI/UpgradeLock";
constexpr const char* kRemoveSprite = "BattleUI/RemoveBuilding";
constexpr const char* kMessageSprite = "BattleUI/Message";
constexpr const char* kCrownOnSprite = "BattleUI/CrownOn";
constexpr const char* kCrownOffSprite = "BattleUI/CrownOff";

constexpr Color kKingdomColor{0.26f, 0.45f, 0.85f, 1.0f};
constexpr Color kImmortalsColor{0.35f, 0.7f, 0.42f, 1.0f};
constexpr Color kGoldColor{1.0f, 0.8f, 0.2f, 1.0f};

// "Icon/Building/GryphonAviary/2/Immortals" reads "GA2": the type's capitals and the level.
std::string GlyphOf(std::string_view spriteName) {
    std::string glyph;
    std::size_t segment = 0;
    std::size_t start = 0;
    while (start <= spriteName.size()) {
        const std::size_t end = std::min(spriteName.find('/', start), spriteName.size());
        const std::string_view part = spriteName.substr(start, end - start);
        if (segment == 2) {
            for (char c : part)
                if (std::isupper(static_cast<unsigned char>(c))) glyph += c;
            if (glyph.empty() && !part.empty()) glyph += part.front();
        } else if (segment == 3 && !part.empty() && std::isdigit(static_cast<unsigned char>(part.front()))) {
            glyph += part;
        }
        ++segment;
        start = end + 1;
    }
    if (glyph.empty() && !spriteName.empty()) glyph += spriteName.front();
    return glyph;
}

void RegisterBuildingSprite(const std::string& name, Color color) {
    if (name.empty() || Engine::SpriteRegistry::Contains(name)) return;
    const bool immortals = name.find("Immortals") != std::string::npos;
    const Color fill = immortals ? kImmortalsColor : color;
    if (name.rfind("Frame/", 0) == 0) {
        Register(MakeSprite(name, SpriteShape::RoundedRectangle,
                            Color(fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 0.9f), fill, {}, {150.0f, 160.0f}));
        return;
    }
    Register(MakeSprite(name, SpriteShape::RoundedRectangle, fill, Color::white(), GlyphOf(name), {96.0f, 96.0f}));
}

void RegisterNodeSprites(const Config::BuildingUpgradeNode& node, Color color) {
    RegisterBuildingSprite(node.Config.Icon, color);
    for (const auto& child : node.Nodes) RegisterNodeSprites(child, color);
}

Engine::Button& MakeButton(GameObject& object, Image& target) {
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &target;
    return button;
}

void BuildBuildButton(GameObject& root) {
    BattleUIPrefab::RegisterSprites();
    Place(root, {0.0f, 1.0f}, {150.0f, 160.0f});
    Image& frame = root.AddComponent<Image>();
    frame.sprite = Engine::SpriteRegistry::Find(kButtonFrameSprite);
    frame.raycastTarget = true;  // the button's whole face takes the press
    Engine::Button& widget = MakeButton(root, frame);

    // The name sits inside the frame's border, above the icon.
    Image& icon = AddImage(root, "Icon", "", {0.5f, 0.5f}, {80.0f, 80.0f});
    Text& nameText = AddLabel(root, "Name", 16, {0.5f, 0.84f}, {136.0f, 22.0f});
    Image& priceFrame = AddImage(root, "PriceFrame", kPriceFrameSprite, {0.5f, 0.1f}, {110.0f, 30.0f});
    Text& price = AddLabel(priceFrame.gameObject(), "Price", 20, {0.5f, 0.5f}, {110.0f, 30.0f});

    auto& button = root.AddComponent<GameUI::BuildingButton>();
    button.btn = &widget;
    button.img = &icon;
    button.priceText = &price;
    button.priceFrame = &priceFrame;
    button.frame = &frame;
    button.nameText = &nameText;
}

UI::BuildingUpgradeButton& BuildUpgradeSlot(GameObject& row, int index) {
    const std::string name = "UpgradeSlot" + std::to_string(index);
    GameObject& slotObject = Child(row, name.c_str());
    Place(slotObject, {0.0f, 1.0f}, {120.0f, 150.0f});
    Image& back = slotObject.AddComponent<Image>();
    back.sprite = Engine::SpriteRegistry::Find(kSlotSprite);
    back.raycastTarget = true;
    Engine::Button& widget = MakeButton(slotObject, back);

    Image& icon = AddImage(slotObject, "Icon", "", {0.5f, 0.58f}, {88.0f, 88.0f});
    Text& cost = AddLabel(slotObject, "Cost", 20, {0.5f, 0.1f}, {110.0f, 28.0f});
    Image& arrow = AddImage(slotObject, "Arrow", kArrowSprite, {0.85f, 0.85f}, {32.0f, 32.0f});
    Image& lock = AddImage(slotObject, "Lock", kLockSprite, {0.5f, 0.58f}, {56.0f, 56.0f});
    Text& upgradeText = AddLabel(slotObject, "UpgradeLabel", 14, {0.5f, 0.92f}, {110.0f, 20.0f});
    upgradeText.SetText("Upgrade");
    lock.gameObject().SetActive(false);

    auto& slot = slotObject.AddComponent<UI::BuildingUpgradeButton>();
    slot.costLabel = &cost;
    slot.icon = &icon;
    slot.button = &widget;
    slot.arrowIcon = &arrow;
    slot.lockIcon = &lock;
    slot.upgradeLabel = &upgradeText.gameObject();
    return slot;
}

void BuildUpgradePanel(GameObject& root) {
    GameObject& panelObject = Child(root, "BuildingUpgradePanel");
    Place(panelObject, {0.5f, 0.0f}, {560.0f, 190.0f}, {0.0f, 200.0f}, {0.5f, 0.0f});
    Image& back = panelObject.AddComponent<Image>();
    back.sprite = Engine::SpriteRegistry::Find(kPanelSprite);
    back.raycastTarget = true;  // taps on the panel never reach the battlefield

    GameObject& row = Child(panelObject, "Slots");
    Place(row, {0.0f, 0.5f}, {420.0f, 150.0f}, {10.0f, 0.0f}, {0.0f, 0.5f});
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 10.0f;

    auto& panel = panelObject.AddComponent<UI::BuildingUpgradePanel>();
    panel.layoutGroup = &layout;
    panel.paddingLeftWhenOne = BattleUIPrefab::kPaddingLeftWhenOne;
    for (int i = 0; i < BattleUIPrefab::kUpgradeSlots; ++i)
        panel.buildingUpgradeButtons.emplace_back(&BuildUpgradeSlot(row, i));

    Image& removeImage = AddImage(panelObject, "RemoveButton", kRemoveSprite, {1.0f, 0.5f}, {90.0f, 90.0f},
                                  {-60.0f, 0.0f}, true);
    panel.destroyBuildingButton = &MakeButton(removeImage.gameObject(), removeImage);

    panelObject.SetActive(false);  // a popup: shown over a selected building
}

void BuildHud(GameObject& root, const BattleUIPrefab::Options& options) {
    Image& goldIcon = AddImage(root, "GoldIcon", kGoldSprite, {0.0f, 1.0f}, {48.0f, 48.0f}, {40.0f, -40.0f});
    (void)goldIcon;
    Text& gold = AddLabel(root, "GoldText", 32, {0.0f, 1.0f}, {200.0f, 48.0f}, {170.0f, -40.0f},
                          Engine::TextAnchor::MiddleLeft);
    gold.color = kGoldColor;
    gold.SetText("0");
    gold.gameObject().AddComponent<GoldText>();

    GameObject& manaObject = Child(root, "ManaBar");
    Place(manaObject, {0.0f, 1.0f}, {260.0f, 28.0f}, {150.0f, -96.0f});
    Image& base = AddImage(manaObject, "Base", kManaBaseSprite, {0.5f, 0.5f}, {260.0f, 28.0f});
    Image& fill = AddImage(manaObject, "Fill", kManaFillSprite, {0.5f, 0.5f}, {252.0f, 20.0f});
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    auto& mana = manaObject.AddComponent<ManaBar>();
    mana.progressBar = &fill;
    mana.manaBase = &base;
    mana.playerController = options.playerController;
    mana.barSprites = {Engine::SpriteRegistry::Find(kManaFillSprite),
                       Engine::SpriteRegistry::Find(kManaFillEmptySprite)};
    mana.baseSprites = {Engine::SpriteRegistry::Find(kManaBaseSprite),
                        Engine::SpriteRegistry::Find(kManaBaseEmptySprite)};

    GameObject& limitObject = Child(root, "BuildingLimit");
    Place(limitObject, {1.0f, 1.0f}, {160.0f, 48.0f}, {-100.0f, -40.0f});
    AddImage(limitObject, "Icon", kLimitSprite, {0.0f, 0.5f}, {40.0f, 40.0f}, {20.0f, 0.0f});
    Text& limitText = AddLabel(limitObject, "LimitText", 28, {0.5f, 0.5f}, {100.0f, 48.0f}, {20.0f, 0.0f});
    limitText.SetText("0/0");
    auto& limit = limitObject.AddComponent<BuildingLimitUI>();
    limit.template_ = BattleUIPrefab::BuildingLimitPopupTemplate();
    limit.limitText = &limitText;
    limit.gameUITr = &root.transform();
}

void Build(GameObject& root, const BattleUIPrefab::Options& options) {
    BattleUIPrefab::RegisterSprites();

    RectTransform& rootRect = root.AddComponent<RectTransform>();
    rootRect.StretchToParent();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = BattleUIPrefab::kSortingOrder;
    auto& layout = root.AddComponent<Core::UILayout>();
    layout.canvas = &canvas;

    GameObject& bar = Child(root, "BuildingsHolder");
    RectTransform& barRect = Place(bar, {0.5f, 0.0f}, {3 * 150.0f + 2 * 12.0f, 160.0f}, {0.0f, 16.0f}, {0.5f, 0.0f});
    auto& barLayout = bar.AddComponent<Engine::HorizontalLayoutGroup>();
    barLayout.spacing = 12.0f;
    barLayout.childAlignment = Engine::TextAnchor::UpperCenter;

    BuildHud(root, options);
    BuildUpgradePanel(root);

    GameObject& messages = Child(root, BattleUIPrefab::kMessagesHolderName);
    Place(messages, {0.5f, 0.3f}, {600.0f, 60.0f});

    auto& ui = root.AddComponent<GameUI::GameUIBehavior>();
    ui.layout = &layout;
    ui.buldingsHodler = &barRect;
    ui.buildingBtnTemplate = BattleUIPrefab::BuildButtonTemplate();
    root.AddComponent<UI::PopupManager>();
    auto& crowns = root.AddComponent<BuildingLevlsSpriteHolder>();
    crowns.crownOn = Engine::SpriteRegistry::Find(kCrownOnSprite);
    crowns.crownOff = Engine::SpriteRegistry::Find(kCrownOffSprite);
    crowns.bigCrown = Engine::SpriteRegistry::Find(kCrownOnSprite);
}

}  // namespace

void BattleUIPrefab::RegisterSprites() {
    const Color edge(1.0f, 1.0f, 1.0f, 0.85f);
    Register(MakeSprite(kButtonFrameSprite, SpriteShape::RoundedRectangle, {0.16f, 0.19f, 0.27f, 0.92f}, edge, {},
                        {150.0f, 160.0f}));
    Register(MakeSprite(kPriceFrameSprite, SpriteShape::RoundedRectangle, {0.1f, 0.1f, 0.12f, 0.9f}, kGoldColor, {},
                        {110.0f, 30.0f}));
    Register(MakeSprite(kGoldSprite, SpriteShape::Circle, kGoldColor, {0.6f, 0.45f, 0.1f, 1.0f}, "$", {48.0f, 48.0f},
                        {0.45f, 0.3f, 0.05f, 1.0f}));
    Register(MakeSprite(kManaFillSprite, SpriteShape::RoundedRectangle, {0.3f, 0.55f, 1.0f, 1.0f}, Color::clear(), {},
                        {252.0f, 20.0f}));
    Register(MakeSprite(kManaFillEmptySprite, SpriteShape::RoundedRectangle, {0.9f, 0.2f, 0.15f, 1.0f}, Color::clear(),
                        {}, {252.0f, 20.0f}));
    Register(MakeSprite(kManaBaseSprite, SpriteShape::RoundedRectangle, {0.08f, 0.1f, 0.2f, 0.9f}, edge, {},
                        {260.0f, 28.0f}));
    Register(MakeSprite(kManaBaseEmptySprite, SpriteShape::RoundedRectangle, {0.3f, 0.06f, 0.05f, 0.9f},
                        {1.0f, 0.3f, 0.2f, 1.0f}, {}, {260.0f, 28.0f}));
    Register(MakeSprite(kLimitSprite, SpriteShape::Rectangle, {0.55f, 0.45f, 0.35f, 1.0f}, edge, "#", {40.0f, 40.0f}));
    Register(MakeSprite(kPanelSprite, SpriteShape::RoundedRectangle, {0.1f, 0.12f, 0.18f, 0.9f}, edge, {},
                        {560.0f, 190.0f}));
    Register(
        MakeSprite(kSlotSprite, SpriteShape::RoundedRectangle, {0.2f, 0.24f, 0.33f, 1.0f}, edge, {}, {120.0f, 150.0f}));
    Register(MakeSprite(kArrowSprite, SpriteShape::Triangle, {0.35f, 0.9f, 0.35f, 1.0f}, Color::white(), {},
                        {32.0f, 32.0f}));
    Register(MakeSprite(kLockSprite, SpriteShape::Circle, {0.25f, 0.25f, 0.28f, 0.95f}, Color::white(), "L",
                        {56.0f, 56.0f}));
    Register(MakeSprite(kRemoveSprite, SpriteShape::Circle, {0.75f, 0.18f, 0.15f, 1.0f}, Color::white(), "X",
                        {90.0f, 90.0f}));
    Register(MakeSprite(kMessageSprite, SpriteShape::RoundedRectangle, {0.0f, 0.0f, 0.0f, 0.55f}, Color::clear(), {},
                        {600.0f, 60.0f}));
    Register(MakeSprite(kCrownOnSprite, SpriteShape::Star, kGoldColor, {0.6f, 0.45f, 0.1f, 1.0f}, {}, {24.0f, 24.0f}));
    Register(MakeSprite(kCrownOffSprite, SpriteShape::Star, {0.3f, 0.3f, 0.32f, 1.0f}, {0.15f, 0.15f, 0.15f, 1.0f}, {},
                        {24.0f, 24.0f}));
}

void BattleUIPrefab::RegisterBuildingSprites(const std::vector<Config::BaseBuildingConfig*>& buildings) {
    for (const Config::BaseBuildingConfig* building : buildings) {
        if (!building) continue;
        const Color color = building->Race() == Race::Immortals ? kImmortalsColor : kKingdomColor;
        for (const std::string* name : {&building->Icon(), &building->ImmortalsIcon(), &building->SetIcon(),
                                        &building->ImmrotalsSetIcon(), &building->Frame(), &building->PriceFrame()})
            RegisterBuildingSprite(*name, color);
        RegisterNodeSprites(building->LevelUgradeTree(), color);
    }
}

Engine::Prefab BattleUIPrefab::Create(Options options) {
    return Engine::Prefab(kName, [options](GameObject& root) { Build(root, options); });
}

Engine::Prefab BattleUIPrefab::BuildButtonTemplate() { return Engine::Prefab("BuildingButton", &BuildBuildButton); }

Engine::Prefab BattleUIPrefab::NotEnoghTextTemplate() {
    return Engine::Prefab("NotEnoghText", [](GameObject& root) {
        RegisterSprites();
        Place(root, {0.5f, 0.5f}, {600.0f, 60.0f});
        Text& label = AddLabel(root, "Text", 30, {0.5f, 0.5f}, {600.0f, 60.0f});
        label.color = {1.0f, 0.35f, 0.25f, 1.0f};
        auto& message = root.AddComponent<NotEnoghText>();
        message.text = &label;
        message.speed = 60.0f;        // pixels per second
        message.fadeOutSpeed = 2.0f;  // gone half a second after the wait
    });
}

Engine::Prefab BattleUIPrefab::BuildingLimitPopupTemplate() {
    return Engine::Prefab("BuildingLimitPopup", [](GameObject& root) {
        RegisterSprites();
        Place(root, {0.5f, 0.6f}, {600.0f, 60.0f});
        Image& back = root.AddComponent<Image>();
        back.sprite = Engine::SpriteRegistry::Find(kMessageSprite);
        back.raycastTarget = false;
        Text& label = AddLabel(root, "Text", 28, {0.5f, 0.5f}, {600.0f, 60.0f});
        label.SetText("Building limit reached");
        root.AddComponent<BuildingLimitPopup>();
    });
}

Engine::Prefab BattleUIPrefab::Crown(bool lit) {
    return Engine::Prefab(lit ? "CrownOn" : "CrownOff", [lit](GameObject& root) {
        RegisterSprites();
        Place(root, {0.0f, 1.0f}, {24.0f, 24.0f});
        Image& crown = root.AddComponent<Image>();
        crown.sprite = Engine::SpriteRegistry::Find(lit ? kCrownOnSprite : kCrownOffSprite);
        crown.raycastTarget = false;
    });
}

Engine::RectTransform* BattleUIPrefab::FindMessagesHolder(GameObject& ui) {
    for (Engine::Transform* child : ui.transform().children())
        if (child->gameObject().name == kMessagesHolderName) return dynamic_cast<RectTransform*>(child);
    return nullptr;
}

}  // namespace Torvane::Content
