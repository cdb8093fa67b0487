/*
 * Gives the menu its generated sprites and the small widgets its screens are put together from.
 * RegisterSprites draws every picture from a shape, two colours and a short glyph and files it
 * under a name; the widget functions then refer to sprites by those names alone, so a name has to
 * be spelled the same on both sides. The widgets add children to a given parent and return a
 * reference to the new part for the caller to wire up. TextButton and CaptionOf also agree on a
 * child name, which is how a caption is found again later.
 */
#include "content/prefabs/menu_widgets.h"

#include <cctype>

#include "content/prefabs/ui_parts.h"
#include "data/stat_type.h"
#include "data/unit_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Content::MenuWidgets {

using Engine::Color;
using Engine::GameObject;
using Engine::SpriteShape;
using Engine::Vector2;
using namespace UiParts;

namespace {

constexpr Color kKingdom{0.26f, 0.45f, 0.85f, 1.0f};
constexpr Color kImmortals{0.35f, 0.7f, 0.42f, 1.0f};
constexpr Color kEdge{0.62f, 0.67f, 0.78f, 0.6f};  // soft: outlines grow with a stretched sprite

// "AttackDelay" reads "AD", "Armor" "Ar".
std::string Initials(std::string_view name) {
    // Collects the capitals and cuts them to three: "AxeGirldAttackSpeedBoost" gives "AGASB" and
    // ends as "AGA". With fewer than two capitals the first two characters are used instead. An
    // empty name gives an empty glyph.
    std::string glyph;
    // The cast matters because std::isupper is undefined for negative values, which a plain char
    // can hold.
    for (char c : name)
        if (std::isupper(static_cast<unsigned char>(c))) glyph += c;
    if (glyph.size() < 2 && name.size() > 1) glyph = std::string(name.substr(0, 2));
    return glyph.substr(0, 3);
}

Color Grey(const Color& c) {
    // Plain average of the channels, then darkened to 60 percent. The kingdom blue averages (0.26
    // + 0.45 + 0.85) / 3 = 0.52 and becomes a grey of 0.312. The input's alpha is dropped.
    const float l = (c.r + c.g + c.b) / 3.0f;
    return {l * 0.6f, l * 0.6f, l * 0.6f, 1.0f};
}

// Registers four pictures for a race, a rectangle and a circle, each in colour with a gold outline
// and in grey with a dim one. The race text becomes part of the sprite name, as in
// "Race/Kingdom/Enabled".
void RegisterRace(const char* race, Color color, const char* glyph) {
    const std::string base = std::string("Race/") + race + "/";
    Register(MakeSprite(base + "Enabled", SpriteShape::RoundedRectangle, color, kGold, glyph, {180, 180}));
    Register(MakeSprite(base + "Disabled", SpriteShape::RoundedRectangle, Grey(color), kDim, glyph, {180, 180}));
    Register(MakeSprite(base + "ForegroundEnabled", SpriteShape::Circle, color, kGold, glyph, {160, 160}));
    Register(MakeSprite(base + "ForegroundDisabled", SpriteShape::Circle, Grey(color), kDim, glyph, {160, 160}));
}

}  // namespace

std::string SkillSpriteName(int statType) {
    // A value without a name falls back to its number, so it still gets a sprite name of its own.
    // RegisterSprites names its pictures through this same function, which keeps lookup and
    // registration in step.
    const auto name = Engine::XmlSerializer::EnumName(static_cast<Data::StatType>(statType));
    return "Talent/Skill/" + std::string(name.value_or(std::to_string(statType)));
}

// RegisterSprites fills indices 0 to 8; the index is not checked here.
std::string TalentFrameSpriteName(int index) { return "Talent/Frame/" + std::to_string(index); }

void RegisterSprites() {
    Register(MakeSprite(kBackground, SpriteShape::Rectangle, {0.07f, 0.09f, 0.14f, 1.0f}, Color::clear(), {},
                        {1280, 720}));
    Register(MakeSprite(kPanel, SpriteShape::RoundedRectangle, {0.12f, 0.15f, 0.22f, 0.96f}, kEdge, {}, {240, 160}));
    Register(MakeSprite(kButton, SpriteShape::RoundedRectangle, {0.2f, 0.25f, 0.36f, 1.0f}, kEdge, {}, {280, 120}));
    Register(MakeSprite(kButtonSelected, SpriteShape::RoundedRectangle, {0.3f, 0.42f, 0.7f, 1.0f}, kGold, {},
                        {280, 120}));
    Register(MakeSprite(kPlayActive, SpriteShape::RoundedRectangle, {0.22f, 0.62f, 0.3f, 1.0f}, kGold, {}, {360, 120}));
    Register(MakeSprite(kPlayDisabled, SpriteShape::RoundedRectangle, {0.25f, 0.27f, 0.3f, 1.0f}, kDim, {},
                        {360, 120}));
    Register(MakeSprite(kLock, SpriteShape::RoundedRectangle, {0.05f, 0.05f, 0.07f, 0.94f}, Color::clear(), {}, {280, 60}));
    Register(MakeSprite(kRound, SpriteShape::Circle, {0.55f, 0.2f, 0.18f, 1.0f}, Color::white(), {}, {80, 80}));
    Register(MakeSprite(kSlot, SpriteShape::RoundedRectangle, {0.1f, 0.12f, 0.17f, 1.0f}, kEdge, {}, {150, 150}));
    Register(MakeSprite(kCard, SpriteShape::RoundedRectangle, {0.42f, 0.3f, 0.62f, 1.0f}, kEdge, "?", {180, 130}));
    Register(MakeSprite(kCardReady, SpriteShape::RoundedRectangle, {0.85f, 0.62f, 0.2f, 1.0f}, Color::white(), "!",
                        {180, 130}));
    Register(MakeSprite(kShade, SpriteShape::Rectangle, {0.0f, 0.0f, 0.0f, 0.7f}, Color::clear(), {}, {1280, 720}));
    // The base is 600 by 28 and the fill 592 by 20, which leaves a rim of 4 units on each side
    // when they share a centre.
    Register(MakeSprite(kBarBase, SpriteShape::RoundedRectangle, {0.1f, 0.1f, 0.14f, 1.0f}, kEdge, {}, {600, 28}));
    Register(MakeSprite(kBarFill, SpriteShape::RoundedRectangle, {0.3f, 0.6f, 1.0f, 1.0f}, Color::clear(), {},
                        {592, 20}));
    RegisterRace("Kingdom", kKingdom, "K");
    RegisterRace("Immortals", kImmortals, "I");
    // The UnitType value only selects the enum's name table. A unit added to that table gets its
    // icon without a change here.
    for (const auto& entry : TorvaneXmlEnumNames(Data::UnitType{}).entries)
        Register(MakeSprite("Icon/Unit/" + std::string(entry.first), SpriteShape::RoundedRectangle,
                            {0.3f, 0.33f, 0.42f, 1.0f}, Color::white(), Initials(entry.first), {96, 96}));
    // The last StatType is written out as the bound, so a statistic added behind it gets no
    // picture until the bound is moved.
    for (int stat = 0; stat <= static_cast<int>(Data::StatType::AxeGirldAttackSpeedBoost); ++stat) {
        // Unknown stands for a locked talent and gets a grey circle with an "L" instead of the
        // blue diamond with initials.
        const bool locked = stat == static_cast<int>(Data::StatType::Unknown);
        const auto name = Engine::XmlSerializer::EnumName(static_cast<Data::StatType>(stat));
        Register(MakeSprite(SkillSpriteName(stat), locked ? SpriteShape::Circle : SpriteShape::Diamond,
                            locked ? Color{0.25f, 0.25f, 0.28f, 1.0f} : Color{0.2f, 0.5f, 0.75f, 1.0f}, Color::white(),
                            locked ? "L" : Initials(name.value_or("?")), {64, 64}));
    }
    // 3..5 frame locked places, 6..8 owned ones, by pairs of levels.
    const Color frames[9] = {{0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 1},
                             {0.16f, 0.17f, 0.2f, 1}, {0.18f, 0.18f, 0.22f, 1}, {0.2f, 0.2f, 0.24f, 1},
                             {0.55f, 0.36f, 0.2f, 1}, {0.55f, 0.58f, 0.62f, 1}, {0.75f, 0.6f, 0.2f, 1}};
    // Locked and owned frames of the same pair of levels lie three apart: the second pair uses 4
    // while locked and 7 once owned.
    for (int i = 0; i < 9; ++i)
        Register(MakeSprite(TalentFrameSpriteName(i), SpriteShape::RoundedRectangle, frames[i], kEdge, {}, {200, 52}));
}

GameObject& Placed(GameObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset) {
    GameObject& object = Child(parent, name);
    Place(object, anchor, size, offset);
    return object;
}

GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& object = Child(parent, name);
    // Takes its whole rect from the parent, so unlike Placed it needs no anchor, size or offset.
    object.AddComponent<Engine::RectTransform>().StretchToParent();
    return object;
}

Engine::Button& TextButton(GameObject& parent, const char* name, const char* sprite, const std::string& caption,
                           int fontSize, Vector2 anchor, Vector2 size, Vector2 offset) {
    GameObject& object = Placed(parent, name, anchor, size, offset);
    Engine::Image& face = ImageOn(object, sprite, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    if (!caption.empty()) {
        // The caption gets the full size of the button, which centres it on the face. CaptionOf
        // searches for this very child name, so change both together.
        Engine::Text& text = AddLabel(object, "Caption", fontSize, {0.5f, 0.5f}, size);
        text.SetText(caption);
    }
    return button;
}

// Looks at direct children only and returns the text of the first one named "Caption". A button
// made with an empty caption has no such child and gives null, so callers must check.
Engine::Text* CaptionOf(Engine::Button& button) {
    for (Engine::Transform* child : button.transform().children())
        if (child->gameObject().name == "Caption") return child->gameObject().GetComponent<Engine::Text>();
    return nullptr;
}

// The text may be empty for a label that is filled in later, as the income labels of the building
// cards are.
Engine::Text& Label(GameObject& parent, const char* name, const std::string& text, int fontSize, Vector2 anchor,
                    Vector2 size, Vector2 offset, Color color, Engine::TextAnchor alignment) {
    Engine::Text& label = AddLabel(parent, name, fontSize, anchor, size, offset, alignment);
    label.color = color;
    label.SetText(text);
    return label;
}

Engine::CanvasGroup& FadingWindowBody(GameObject& window) {
    window.AddComponent<Engine::RectTransform>().StretchToParent();
    ImageOn(window, kBackground, true);  // a window takes every press while it is open
    Engine::CanvasGroup& group = window.AddComponent<Engine::CanvasGroup>();
    // Alpha alone only hides the window: its background would still catch every press meant for
    // the menu beneath. That is why raycasts are switched off too, and why opening has to restore
    // all three settings.
    group.alpha = 0.0f;
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return group;
}

}  // namespace Torvane::Content::MenuWidgets
