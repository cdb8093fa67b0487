/*
 * Drives buttons, toggles and dropdowns through scripted pointer input and checks their state,
 * visuals and events. The fixture installs an input source, builds a canvas and makes widgets
 * under the point that Tap() presses; stepping the engine carries the input to them. Changes made
 * through setters are checked without a step, as they take effect at once. Image fill and the
 * sprite registry and atlas are tested without pointer input.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class WidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The test keeps a share of the source that Input reads, so events queued here reach the
        // widgets on later steps.
        source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
        GameObject& root = World::CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    /// A 100x100 widget at the canvas's lower-left corner with an image and a T.
    template <typename T>
    T& Make(const char* name) {
        GameObject& go = World::CreateGameObject(name);
        go.transform().SetParent(&canvas->transform(), false);
        // The Image must come first: it gives the object the RectTransform that the static_cast
        // below relies on, and it is there for the widget to find as its target graphic.
        go.AddComponent<Image>();
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetAnchors({0, 0});
        rt.pivot = {0, 0};
        return go.AddComponent<T>();
    }
    // Taps the middle of a widget built by Make, then steps far enough for the whole tap to be
    // handled before the caller checks anything.
    void Tap() {
        source->Tap({50, 50});
        Step(3);
    }

    std::shared_ptr<ScriptedInputSource> source;
    Canvas* canvas = nullptr;
};

}  // namespace

// Adding a graphic to a bare object swaps in a RectTransform; with no canvas above it, canvas() is
// null rather than an error.
TEST_F(WidgetTest, GraphicGivesItsObjectARectTransform) {
    GameObject& go = World::CreateGameObject("Icon");
    Image& image = go.AddComponent<Image>();
    EXPECT_NE(dynamic_cast<RectTransform*>(&go.transform()), nullptr);
    EXPECT_EQ(&image.rectTransform(), &go.transform());
    EXPECT_EQ(image.canvas(), nullptr);
}

TEST_F(WidgetTest, ButtonTintFollowsPointerAndInteractable) {
    Button& button = Make<Button>("Button");
    Image& image = *button.GetComponent<Image>();
    image.color = Color(0.76f, 0.23f, 0.1f);
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(image.stateTint(), button.colors.normalColor);

    source->MouseDown(0, {50, 50});
    Step();
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Pressed);
    // The tint multiplies the image's own colour for display instead of overwriting it.
    EXPECT_EQ(image.displayColor(), image.color * button.colors.pressedColor);
    source->MouseUp(0);
    Step();
    // The pointer has not moved off the button, so releasing leads to Highlighted, not back to
    // normal.
    EXPECT_EQ(button.currentSelectionState(), SelectionState::Highlighted);

    button.SetInteractable(false);
    EXPECT_EQ(image.stateTint(), button.colors.disabledColor);
    // The game's own colour is left alone.
    EXPECT_EQ(image.color, Color(0.76f, 0.23f, 0.1f));
    int clicks = 0;
    // Subscribed after the press and release above, so that earlier click is not counted.
    button.OnClick.Subscribe([&] { ++clicks; });
    Tap();
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(true);
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndSetWithoutNotifyStaysQuiet) {
    Toggle& toggle = Make<Toggle>("Toggle");
    GameObject& mark = World::CreateGameObject("Checkmark");
    mark.transform().SetParent(&toggle.transform(), false);
    Image& check = mark.AddComponent<Image>();
    // The mark lies over the toggle, so it is kept out of pointer hits and the tap lands on the
    // toggle itself.
    check.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(&check);
    // Starts from a known off state before anyone subscribes, so the first tap must turn it on.
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    Tap();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    toggle.SetIsOn(true);  // no change, no event
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(true);
    // One entry comes from the tap and one from the last SetIsOn(true). The repeated value and the
    // quiet reset between them add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));

    toggle.SetInteractable(false);
    Tap();
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetTest, DropdownOpensOnClickAndSelectsOptions) {
    Dropdown& dropdown = Make<Dropdown>("Menu");
    GameObject& caption = World::CreateGameObject("Caption");
    caption.transform().SetParent(&dropdown.transform(), false);
    Text& captionText = caption.AddComponent<Text>();
    GameObject& list = World::CreateGameObject("List");
    list.transform().SetParent(&dropdown.transform(), false);
    dropdown.captionText = Ref<Text>(&captionText);
    dropdown.list = Ref<GameObject>(&list);
    dropdown.options = {{"Restart", nullptr}, {"Quit", nullptr}};
    // The options were assigned directly, so the caption is refreshed by hand; the initial value 0
    // shows "Restart".
    dropdown.RefreshShownValue();
    EXPECT_EQ(captionText.text(), "Restart");

    int shows = 0;
    std::vector<int> values;
    dropdown.OnShow.Subscribe([&] { ++shows; });
    dropdown.OnValueChanged.Subscribe([&](int v) { values.push_back(v); });
    Tap();
    EXPECT_TRUE(dropdown.IsExpanded());
    EXPECT_TRUE(list.activeSelf());
    EXPECT_EQ(shows, 1);

    // Selecting does three things at once: it changes the value, updates the caption and closes
    // the list.
    dropdown.Select(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_FALSE(list.activeSelf());
    EXPECT_EQ(captionText.text(), "Quit");
    dropdown.SetValueWithoutNotify(0);
    // Only Select(1) notified; the quiet return to 0 left no entry.
    EXPECT_EQ(values, (std::vector<int>{1}));

    // With two options the valid values are 0 and 1. A rejected value throws and leaves the
    // current one untouched.
    EXPECT_THROW(dropdown.SetValue(2), std::invalid_argument);
    EXPECT_THROW(dropdown.SetValue(-1), std::invalid_argument);
    EXPECT_EQ(dropdown.value(), 0);
}

TEST_F(WidgetTest, FillAmountIsClampedAndNaNRejected) {
    Image& image = World::CreateGameObject("Bar").AddComponent<Image>();
    image.type = ImageType::Filled;
    // Pairs of the amount given and the amount kept: values outside 0 to 1 go to the nearer end,
    // infinity included.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (auto [given, kept] : cases) {
        image.SetFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
    // NaN has no nearer end to clamp to, so it throws, and the 1.0 from the last case above
    // survives.
    EXPECT_THROW(image.SetFillAmount(std::nanf("")), std::invalid_argument);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST(SpriteRegistry, NamesAreUniqueAndLookupsNeverThrow) {
    // The registry is static and shared across tests, so it is emptied first; the count of one
    // below depends on that.
    SpriteRegistry::Clear();
    auto coin = SpriteRegistry::Register({.name = "Coin", .shape = SpriteShape::Circle, .fill = Color(1, 0.8f, 0), .outline = Color::black(), .glyph = "$"});
    EXPECT_EQ(SpriteRegistry::Find("Coin"), coin);
    EXPECT_EQ(SpriteRegistry::Find("Nope"), nullptr);
    EXPECT_THROW(SpriteRegistry::Register({.name = "Coin", .shape = SpriteShape::Rectangle}), std::invalid_argument);
    EXPECT_THROW(SpriteRegistry::Register({.name = "", .shape = SpriteShape::Rectangle}), std::invalid_argument);
    // The refused duplicate asked for a rectangle, so finding a circle shows the first
    // registration was not replaced.
    EXPECT_EQ(SpriteRegistry::Find("Coin")->shape, SpriteShape::Circle);
    EXPECT_EQ(SpriteRegistry::All().size(), 1u);

    SpriteAtlas atlas("Icons");
    atlas.Add(coin);
    // An atlas refuses a second sprite of the same name, and null as well.
    EXPECT_THROW(atlas.Add(coin), std::invalid_argument);
    EXPECT_THROW(atlas.Add(nullptr), std::invalid_argument);
    EXPECT_EQ(atlas.GetSprite("Coin"), coin);
    SpriteRegistry::Clear();
    // Holders keep their sprite after the registry lets go.
    EXPECT_EQ(atlas.GetSprite("Coin")->glyph, "$");
}
