/*
 * Builds the talents window and the new-talent popup as object trees, and hands their components
 * the pointers they work with. BuildTalentScreen makes the window, then the card slots, then the
 * rows of talents; the two helpers record what they made in a shared TalentScreenParts, which is
 * returned to the caller. The window takes its screen manager from those parts, so the rows must
 * be built before that link is set. The popup is independent and has a canvas of its own.
 */
#include "content/prefabs/menu_talent_screen.h"

#include <algorithm>
#include <string>

#include "content/prefabs/menu_widgets.h"
#include "content/prefabs/ui_parts.h"
#include "data/passive_ability.h"
#include "data/stat_type.h"
#include "data/unit_configs_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "engine/storage/xml_serializer.h"
#include "progression/new_talant_ui.h"
#include "progression/talant_card.h"
#include "progression/talant_pool_manager.h"
#include "progression/talant_screen_card.h"
#include "progression/talant_screen_manager.h"
#include "ui/talants_window.h"

namespace Torvane::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using namespace MenuWidgets;

constexpr int kPopupSortingOrder = 40;
constexpr Vector2 kCardSlotSize{200.0f, 140.0f};
// Five places with gaps of 8 fit a row: starting at 210, the last one ends at 210 + 4 * 204 + 196
// = 1222 of 1240.
constexpr Vector2 kPlaceSize{196.0f, 50.0f};
// Leaves 6 units between the 50-high places of neighbouring rows.
constexpr float kRowHeight = 56.0f;

// Each slot holds its background and "empty slot" label, with a card view of the same size on top
// that starts hidden. The cards go into the pool and into parts in the same order, so an index
// means the same slot in both.
void BuildCardSlots(GameObject& window, int cardSeconds, TalentScreenParts& parts) {
    // Four slots and three gaps make 4 * 200 + 90 = 890.
    GameObject& row = Placed(window, "CardSlots", {0.5f, 1.0f}, {4 * kCardSlotSize.x + 3 * 30.0f, kCardSlotSize.y},
                             {0.0f, -220.0f});
    auto& pool = row.AddComponent<TalantPoolManager>();
    pool.standartTime = cardSeconds;
    // Must agree with the loop below and with the row width above, which both assume four slots.
    pool.maxOcupied = 4;
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres the four slots on the row, at x = -345, -115, 115 and 345.
        GameObject& slot = Placed(row, ("CardSlot" + std::to_string(i)).c_str(), {0.5f, 0.5f}, kCardSlotSize,
                                  {(i - 1.5f) * (kCardSlotSize.x + 30.0f), 0.0f});
        UiParts::ImageOn(slot, kSlot, false);
        Label(slot, "Empty", "empty slot", 22, {0.5f, 0.5f}, kCardSlotSize, {}, kDim);
        // The component sits on the slot, not on the view, so hiding the view does not deactivate
        // it.
        auto& card = slot.AddComponent<TalantCard>();
        GameObject& view = Placed(slot, "Card", {0.5f, 0.5f}, kCardSlotSize);
        Engine::Image& face = UiParts::ImageOn(view, kCard, true);
        Engine::Button& button = view.AddComponent<Engine::Button>();
        button.targetGraphic = &face;
        card.button = &button;
        card.cardView = &view;
        card.poolManager = &pool;
        card.timeText = &Label(view, "Time", "", 28, {0.5f, 0.0f}, {190.0f, 36.0f}, {0.0f, 26.0f});
        // Occupies the same rectangle as the time text, so the two would overprint if shown
        // together.
        card.attentionText = &Label(view, "Ready", "OPEN!", 32, {0.5f, 0.0f}, {190.0f, 36.0f}, {0.0f, 26.0f}, kGold);
        Label(view, "Caption", "TALENT CARD", 20, {0.5f, 1.0f}, {190.0f, 28.0f}, {0.0f, -22.0f});
        view.SetActive(false);
        pool.talantCards.emplace_back(&card);
        parts.cards.emplace_back(&card);
    }
    parts.pool = &pool;
}

// Places are laid out from the row's left edge, after the 210 units kept for the kind label. Index
// 0 is centred at 308 and each further one 204 to the right.
TalantScreenCard& BuildPlace(GameObject& row, int index) {
    GameObject& object = Placed(row, ("Talent" + std::to_string(index)).c_str(), {0.0f, 0.5f}, kPlaceSize,
                                {210.0f + index * (kPlaceSize.x + 8.0f) + kPlaceSize.x * 0.5f, 0.0f});
    auto& place = object.AddComponent<TalantScreenCard>();
    place.frameImage = &UiParts::ImageOn(object, TalentFrameSpriteName(4).c_str(), false);
    // The icon covers x from 6 to 46 and the text from 48 to 196, which is exactly the right edge
    // of the place.
    place.talantImage = &UiParts::AddImage(object, "Skill", "", {0.0f, 0.5f}, {40.0f, 40.0f}, {26.0f, 0.0f});
    place.descriptionText = &Label(object, "Text", "", 17, {0.0f, 0.5f}, {148.0f, 48.0f}, {122.0f, 0.0f},
                                   Engine::Color::white(), Engine::TextAnchor::MiddleLeft);
    return place;
}

// The two lists run in parallel: entry n of passives belongs to entry n of groups. Consecutive
// groups are paired into fields, an upper and a bottom row each.
void BuildFields(GameObject& window, const std::vector<const UnitConfigsConfig*>& groups,
                 const std::vector<const PassiveAbility*>& passives, TalentScreenParts& parts) {
    // Six rows high, to match the limit of three fields with two rows each.
    GameObject& area = Placed(window, "TalentFields", {0.5f, 0.0f}, {1240.0f, 6 * kRowHeight}, {0.0f, 200.0f});
    auto& screen = area.AddComponent<TalantScreenManager>();
    // The manager gets the full list, even when it has more groups than the fields below can show.
    screen.unitConfigs = groups;
    // A field needs a complete pair. Five groups give fields for 0 to 3 and none for the fifth;
    // groups from index 6 on get no row.
    for (int j = 0; 2 * j + 1 < static_cast<int>(groups.size()) && j < 3; ++j) {
        GameObject& fieldObject = Placed(area, ("Field" + std::to_string(j)).c_str(), {0.5f, 1.0f},
                                         {1240.0f, 2 * kRowHeight}, {0.0f, -(j + 0.5f) * 2 * kRowHeight});
        auto& field = fieldObject.AddComponent<UnitTalantField>();
        for (int r = 0; r < 2; ++r) {
            // Field 1's bottom row, for example, shows group 2 * 1 + 1 = 3.
            const int kind = 2 * j + r;
            GameObject& row = Placed(fieldObject, r == 0 ? "Upper" : "Bottom", {0.5f, 1.0f}, {1240.0f, kRowHeight},
                                     {0.0f, -(r + 0.5f) * kRowHeight});
            // Both a null group and a kind without an enum name end up as "?" in the label.
            const auto name = groups[kind] ? Engine::XmlSerializer::EnumName(groups[kind]->unitKind) : std::nullopt;
            Label(row, "Kind", std::string(name.value_or("?")), 24, {0.0f, 0.5f}, {190.0f, 40.0f}, {100.0f, 0.0f},
                  kGold, Engine::TextAnchor::MiddleLeft);
            // One place fewer than there are abilities, and at most the five that fit: four
            // abilities give three places, eight give five. A passive that is absent, null or
            // without abilities leaves the row with its label only.
            const int levels =
                kind < static_cast<int>(passives.size()) && passives[kind] && !passives[kind]->abilities.empty()
                    ? std::min(5, static_cast<int>(passives[kind]->abilities.size()) - 1)
                    : 0;
            auto& places = r == 0 ? field.upperTalantScreenCards : field.bottomTalantScreenCards;
            for (int i = 0; i < levels; ++i) places.emplace_back(&BuildPlace(row, i));
        }
        screen.unitTalantFields.emplace_back(&field);
    }
    parts.screen = &screen;
}

}  // namespace

// The returned parts refer to components on the objects built under parent, so they are usable
// only while those objects exist.
TalentScreenParts BuildTalentScreen(GameObject& parent, int cardSeconds,
                                    const std::vector<const UnitConfigsConfig*>& groups,
                                    const std::vector<const PassiveAbility*>& passives) {
    TalentScreenParts parts;
    GameObject& object = UiParts::Child(parent, "TalentsWindow");
    auto& window = object.AddComponent<TalantsWindow>();
    window.canvasGroup = &FadingWindowBody(object);
    parts.window = &window;
    Label(object, "Title", "TALENTS", 48, {0.5f, 1.0f}, {600.0f, 64.0f}, {0.0f, -50.0f}, kGold);
    Label(object, "Hint", "Every match deals a card. Tap a card to start its timer, open it when it is ready.", 24,
          {0.5f, 1.0f}, {1100.0f, 32.0f}, {0.0f, -100.0f}, kDim);
    parts.backButton = &TextButton(object, "BackButton", kRound, "<", 40, {0.0f, 1.0f}, {80.0f, 80.0f}, {70.0f, -60.0f});
    BuildCardSlots(object, cardSeconds, parts);
    BuildFields(object, groups, passives, parts);
    // Set only now because BuildFields is what fills parts.screen.
    window.talantScreenManager = parts.screen;
    return parts;
}

// Created as a root object in the world, not under a parent, so the caller has to manage its
// lifetime separately from the window's.
NewTalantUI& BuildNewTalentPopup() {
    GameObject& root = Engine::World::CreateGameObject("NewTalentPopup");
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kPopupSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
    auto& popup = root.AddComponent<NewTalantUI>();
    popup.canvas = &canvas;
    Engine::Image& shade = UiParts::AddImage(root, "Blur", kShade, {0.5f, 0.5f}, {1280.0f, 720.0f}, {}, true);
    // Replaces the fixed 1280 by 720 size so the shade covers the whole canvas. The cast is
    // unchecked and relies on the image's transform being a RectTransform.
    static_cast<Engine::RectTransform&>(shade.transform()).StretchToParent();
    popup.blur = &shade;
    GameObject& frame = Placed(root, "Frame", {0.5f, 0.5f}, {520.0f, 460.0f});
    popup.frameImage = &UiParts::ImageOn(frame, kPanel, false);
    Label(frame, "Title", "NEW TALENT", 40, {0.5f, 1.0f}, {500.0f, 56.0f}, {0.0f, -46.0f}, kGold);
    popup.unitNameText = &Label(frame, "Unit", "", 36, {0.5f, 1.0f}, {500.0f, 48.0f}, {0.0f, -104.0f});
    // The two icons, 120 wide and centred at -90 and 90, leave a gap of 60 between them.
    popup.unitImage = &UiParts::AddImage(frame, "UnitIcon", "", {0.5f, 0.5f}, {120.0f, 120.0f}, {-90.0f, 0.0f});
    popup.skillImage = &UiParts::AddImage(frame, "SkillIcon", "", {0.5f, 0.5f}, {120.0f, 120.0f}, {90.0f, 0.0f});
    popup.modifierText = &Label(frame, "Value", "", 56, {0.5f, 0.0f}, {500.0f, 70.0f}, {0.0f, 110.0f}, kGold);
    Label(frame, "Continue", "Tap anywhere to continue", 24, {0.5f, 0.0f}, {500.0f, 32.0f}, {0.0f, 40.0f}, kDim);
    // The sprite list is indexed by the stat's numeric value, so an entry is pushed for every
    // number from 0 up to and including the last one named here. A stat added after that
    // enumerator needs this bound moved.
    for (int stat = 0; stat <= static_cast<int>(Data::StatType::AxeGirldAttackSpeedBoost); ++stat)
        popup.skillsSprites.push_back(Engine::SpriteRegistry::Find(SkillSpriteName(stat)));
    // Frames 0 to 8 are pushed in order, so the position in the list equals the frame number.
    for (int i = 0; i < 9; ++i) popup.frameSprites.push_back(Engine::SpriteRegistry::Find(TalentFrameSpriteName(i)));
    return popup;
}

}  // namespace Torvane::Content
