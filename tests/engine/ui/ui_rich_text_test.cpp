/*
 * Checks the parser that splits colour markup into runs of text with one colour each, and the Text
 * component that exposes those runs. A tag counts only when it is well formed and paired;
 * otherwise its characters remain visible text. The parser is tested on plain strings, the
 * component inside a running world.
 */
#include "engine/ui/rich_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;

namespace {
constexpr Color kBase = Color::white();
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Markup paired with the runs expected when the surrounding colour is kBase.
struct Case {
    const char* markup;
    std::vector<TextRun> runs;
};
}  // namespace

TEST(RichText, ParsesColourTagsIntoRunsAndShowsMalformedTagsAsText) {
    // Nested tags behave like a stack: after the inner closing tag, "d" returns to red, not to the
    // base colour. Hex digits may be upper or lower case, and an optional fourth pair is alpha, so
    // 80 gives 128/255. A pair with nothing between yields no run.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"<color=#ff0000>10</color> gold", {{"10", kRed}, {" gold", kBase}}},
        {"<color=#FF000080>x</color>", {{"x", Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"a<color=#ff0000>b<color=#00ff00>c</color>d</color>e",
         {{"a", kBase}, {"b", kRed}, {"c", kGreen}, {"d", kRed}, {"e", kBase}}},
        // Never closed: the tag stays visible, the text keeps its colour.
        {"<color=#ff0000>open", {{"<color=#ff0000>open", kBase}}},
        // Closed with nothing open.
        {"shut</color>", {{"shut</color>", kBase}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", kBase}}},
        {"<color=#ff00>short</color>", {{"<color=#ff00>short</color>", kBase}}},
        {"<color=#gg0000>bad hex</color>", {{"<color=#gg0000>bad hex</color>", kBase}}},
        {"<color=#ff0000", {{"<color=#ff0000", kBase}}},
        {"1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", kBase}}},
        // One good pair among broken pieces.
        {"</color><color=#ff0000>ok</color><color=#00ff00>",
         {{"</color>", kBase}, {"ok", kRed}, {"<color=#00ff00>", kBase}}},
        {"<color=#ff0000></color>", {}},
        {"<", {{"<", kBase}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup, kBase), c.runs);
    }
}

TEST(RichText, StripTagsKeepsWhatIsShown) {
    // The paired tag disappears, but the unclosed one at the end stays, matching what Parse would
    // show.
    EXPECT_EQ(RichText::StripTags("<color=#c23a1b>150</color>/200 <color=#ff0000>"), "150/200 <color=#ff0000>");
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F to share a suite name.
class TextTest : public Torvane::Testing::EngineFixture {};

TEST_F(TextTest, RunsFollowTextColourAndRichTextFlag) {
    Text& label = World::CreateGameObject("Label").AddComponent<Text>();
    label.SetText("<color=#ff0000>5</color> left");
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"5", kRed}, {" left", kBase}}));
    // The colour is written directly, so Runs() must pick it up on the next call; only untagged
    // text changes.
    label.color = kGreen;
    EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"5", kRed}, {" left", kGreen}}));
    label.SetSupportRichText(false);
    // With rich text off, the tags are ordinary characters and none are stripped.
    EXPECT_EQ(label.PlainText(), "<color=#ff0000>5</color> left");
    label.SetText("");
    EXPECT_TRUE(label.Runs().empty());
}
