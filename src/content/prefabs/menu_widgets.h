#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Torvane::Engine

/// The main menu's look: its sprites, colours and the few widget shapes its screens share.
/// Laid out in the 1280x720 reference units of the menu's scaled canvas.
namespace Torvane::Content::MenuWidgets {

inline constexpr Engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
inline constexpr Engine::Color kDim{0.75f, 0.78f, 0.85f, 1.0f};

// Sprite names.
inline constexpr const char* kBackground = "Menu/Background";
inline constexpr const char* kPanel = "Menu/Panel";
inline constexpr const char* kButton = "Menu/Button";
inline constexpr const char* kButtonSelected = "Menu/ButtonSelected";
inline constexpr const char* kPlayActive = "Menu/PlayActive";
inline constexpr const char* kPlayDisabled = "Menu/PlayDisabled";
inline constexpr const char* kLock = "Menu/Lock";
inline constexpr const char* kRound = "Menu/Round";
inline constexpr const char* kSlot = "Menu/Slot";
inline constexpr const char* kCard = "Menu/Card";
inline constexpr const char* kCardReady = "Menu/CardReady";
inline constexpr const char* kShade = "Menu/Shade";
inline constexpr const char* kBarBase = "Menu/BarBase";
inline constexpr const char* kBarFill = "Menu/BarFill";

/// The menu's own sprites, the races' selector pictures, the unit icons and the talents'
/// statistic pictures ("Talent/Skill/<StatType>") and frames ("Talent/Frame/<n>").
void RegisterSprites();
/// "Talent/Skill/<name of the StatType with that value>".
std::string SkillSpriteName(int statType);
std::string TalentFrameSpriteName(int index);

/// A child placed on the parent's rect (see UiParts::Place).
Engine::GameObject& Placed(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 offset = {});
/// A child stretched over the whole parent.
Engine::GameObject& Stretched(Engine::GameObject& parent, const char* name);
/// A button with a sprite face and a centred caption (none when `caption` is empty).
Engine::Button& TextButton(Engine::GameObject& parent, const char* name, const char* sprite, const std::string& caption,
                           int fontSize, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset = {});
/// The caption of a button made by TextButton.
Engine::Text* CaptionOf(Engine::Button& button);
/// A label that takes no presses.
Engine::Text& Label(Engine::GameObject& parent, const char* name, const std::string& text, int fontSize,
                    Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset = {},
                    Engine::Color color = Engine::Color::white(),
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
/// A full-screen window body: a canvas group (see-through and letting presses through until
/// opened) over an opaque background that takes every press.
Engine::CanvasGroup& FadingWindowBody(Engine::GameObject& window);

}  // namespace Torvane::Content::MenuWidgets
