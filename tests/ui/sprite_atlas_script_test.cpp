/*
 * Runs a script that picks a sprite by name on an object with an Image and checks the result of a
 * single Step. Run gives the Image a starting sprite first, so a replaced sprite can be told from
 * an untouched one. The failure tests open a LogCapture before the script runs and then look for
 * the logged text.
 */
#include "ui/sprite_atlas_script.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {
class SpriteAtlasScriptTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The echo switch is static and outlives the fixture, so TearDown has to turn it on again.
        Debug::SetEcho(false);
        atlas = std::make_shared<SpriteAtlas>("Icons");
        atlas->Add(std::make_shared<Sprite>(Sprite{.name = "Sword", .shape = SpriteShape::Diamond}));
        old = std::make_shared<Sprite>(Sprite{.name = "Old", .shape = SpriteShape::Rectangle});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Debug::SetEcho(true);
    }
    // The script's fields are filled after AddComponent, so they must be set before Step runs the
    // frame that uses them.
    Image& Run(const char* spriteName) {
        GameObject& go = World::CreateGameObject("Icon");
        Image& image = go.AddComponent<Image>();
        image.sprite = old;
        auto& script = go.AddComponent<SpriteAtlasScript>();
        script.spriteAtlas = atlas;
        script.sprite_name = spriteName;
        Step();
        return image;
    }
    std::shared_ptr<SpriteAtlas> atlas;
    std::shared_ptr<const Sprite> old;
};
}  // namespace

TEST_F(SpriteAtlasScriptTest, SetsTheNamedSpriteBeforeTheFirstFrame) {
    EXPECT_EQ(Run("Sword").sprite, atlas->GetSprite("Sword"));
}

TEST_F(SpriteAtlasScriptTest, MissingSpriteIsLoggedAndTheImageKeepsItsSprite) {
    LogCapture capture;
    EXPECT_EQ(Run("Shield").sprite, old);
    EXPECT_TRUE(capture.HasError("sprite 'Shield' is not in atlas 'Icons'"));
}

TEST_F(SpriteAtlasScriptTest, MissingImageIsLogged) {
    LogCapture capture;
    World::CreateGameObject("Bare").AddComponent<SpriteAtlasScript>().spriteAtlas = atlas;
    Step();
    EXPECT_TRUE(capture.HasError("SpriteAtlasScript on 'Bare': the object has no Image"));
}

