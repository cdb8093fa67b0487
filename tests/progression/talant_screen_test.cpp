/*
 * Tests how owned talents are shown: as single cards, as rows of cards per unit kind, and in the
 * popup that announces a newly drawn one. The sprites are handed to the popup alone, and the cards
 * show the same sprites, so a popup has to exist before a card is initialised. Texts are checked
 * against the fixture's values, where a talent is worth its level plus a tenth of its kind's
 * number. Sprites are compared by pointer, so each index names one exact picture.
 */
#include "progression/talant_screen_manager.h"

#include <string>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/ability_generated_event.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "progression/new_talant_ui.h"
#include "progression/talant_screen_card.h"
#include "progression/talent_fixture.h"
#include "data/stat_modifier.h"

namespace Torvane {
namespace {

using Core::EventsBus::EventBusController;

// An inner capital gets a space in front, but a name that has one already does not get a second:
// "Crit Chance" keeps its single space.
TEST(TalantScreenCardName, SpacesBeforeInnerCapitalsInUpperCase) {
    EXPECT_EQ(TalantScreenCard::StatName("AttackDelay"), "ATTACK DELAY");
    EXPECT_EQ(TalantScreenCard::StatName("HealSkillRadius"), "HEAL SKILL RADIUS");
    EXPECT_EQ(TalantScreenCard::StatName("Armor"), "ARMOR");
    EXPECT_EQ(TalantScreenCard::StatName("Crit Chance"), "CRIT CHANCE");
}

class TalantScreenTest : public Testing::TalentFixture {
protected:
    void SetUp() override {
        TalentFixture::SetUp();
        MakeLaunchObjects();
        // The tests look up sprites by index, up to 13 for skills, the picture of a locked talent,
        // and up to 7 for frames, so the lists must be at least that long.
        for (int i = 0; i < 14; ++i) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = "Skill" + std::to_string(i);
            skills.push_back(sprite);
        }
        for (int i = 0; i < 9; ++i) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->name = "Frame" + std::to_string(i);
            frames.push_back(sprite);
        }
    }
    NewTalantUI& MakePopup() {
        Engine::GameObject& object = Engine::World::CreateGameObject("NewTalant");
        // Inactive while its pointers and sprite lists are filled in; activation and one step then
        // start a fully wired popup.
        object.SetActive(false);
        auto& popup = object.AddComponent<NewTalantUI>();
        popup.canvas = &object.AddComponent<Engine::Canvas>();
        popup.blur = &object.AddComponent<Engine::Image>();
        popup.unitNameText = &Child(object, "Name").AddComponent<Engine::Text>();
        popup.modifierText = &Child(object, "Modifier").AddComponent<Engine::Text>();
        popup.skillImage = &Child(object, "Skill").AddComponent<Engine::Image>();
        popup.unitImage = &Child(object, "Unit").AddComponent<Engine::Image>();
        popup.skillsSprites = skills;
        popup.frameSprites = frames;
        object.SetActive(true);
        Step();
        return popup;
    }
    static Engine::GameObject& Child(Engine::GameObject& parent, const char* name) {
        Engine::GameObject& object = Engine::World::CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        return object;
    }
    TalantScreenCard& MakeCard(Engine::GameObject& parent, int i) {
        // The temporary string lives until the end of this statement, long enough for Child to
        // name the object from its pointer.
        Engine::GameObject& object = Child(parent, ("Card" + std::to_string(i)).c_str());
        auto& card = object.AddComponent<TalantScreenCard>();
        card.talantImage = &Child(object, "Talant").AddComponent<Engine::Image>();
        card.frameImage = &Child(object, "Frame").AddComponent<Engine::Image>();
        card.descriptionText = &Child(object, "Text").AddComponent<Engine::Text>();
        return card;
    }
    std::vector<std::shared_ptr<const Engine::Sprite>> skills, frames;
};

TEST_F(TalantScreenTest, ACardReadsTheValueAndTheStatisticsName) {
    MakePopup();
    Engine::GameObject& parent = Engine::World::CreateGameObject("Row");
    TalantScreenCard& card = MakeCard(parent, 0);
    Step();
    card.Init(StatModifier(Data::StatType::AttackDelay, ModifierType::Increase, 5.0f), 3);
    // A positive value is written as a plus, a space and the number.
    EXPECT_EQ(card.descriptionText->PlainText(), "+ 5 ATTACK DELAY");
    EXPECT_EQ(card.talantImage->sprite, skills[6]);
    EXPECT_EQ(card.frameImage->sprite, frames[7]);
    // A negative value brings its own minus sign. The plus is left out but the space after it
    // stays, hence the leading blank in " -0.5".
    card.Init(StatModifier(Data::StatType::HealSkillDelay, ModifierType::Increase, -0.5f), 0);
    EXPECT_EQ(card.descriptionText->PlainText(), " -0.5 HEAL SKILL DELAY");
    // Disabling a card that was in use must also clear its text, or the previous talent would
    // still be readable.
    card.InitDisabled(4);
    EXPECT_EQ(card.talantImage->sprite, skills[13]);
    EXPECT_EQ(card.frameImage->sprite, frames[5]);
    EXPECT_EQ(card.descriptionText->PlainText(), "");
}

TEST_F(TalantScreenTest, EachRowShowsItsKindsOwnedTalentsAndLocksTheRest) {
    MakePopup();
    Engine::GameObject& fieldObject = Engine::World::CreateGameObject("Field");
    auto& field = fieldObject.AddComponent<UnitTalantField>();
    for (int i = 0; i < kLevels; ++i) {
        field.upperTalantScreenCards.emplace_back(&MakeCard(fieldObject, i));
        field.bottomTalantScreenCards.emplace_back(&MakeCard(fieldObject, 10 + i));
    }
    auto& screen = fieldObject.AddComponent<TalantScreenManager>();
    screen.unitTalantFields.emplace_back(&field);
    // The first configuration fills the upper row and the second the bottom row, here kinds 4 and
    // 5.
    screen.unitConfigs = {&groups[4], &groups[5]};
    // Kind 4 owns two levels, worth 1 + 0.4 and 2 + 0.4, so its third card is locked. Kind 5 owns
    // none and its whole row is locked.
    progress->Data().TalantLevels = {0, 0, 0, 0, 2, 0};
    // The record was changed directly, so the talents attached to the units have to be rebuilt
    // from it.
    generator->UpdateTalants();
    Step();
    screen.Init();
    EXPECT_EQ(field.upperTalantScreenCards[0]->descriptionText->PlainText(), "+ 1.4 DAMAGE");
    EXPECT_EQ(field.upperTalantScreenCards[1]->descriptionText->PlainText(), "+ 2.4 DAMAGE");
    EXPECT_EQ(field.upperTalantScreenCards[2]->talantImage->sprite, skills[13]);
    for (const auto& card : field.bottomTalantScreenCards) EXPECT_EQ(card->talantImage->sprite, skills[13]);
}

TEST_F(TalantScreenTest, ThePopupShowsADrawnTalentUntilTheNextPress) {
    NewTalantUI& popup = MakePopup();
    EXPECT_FALSE(popup.canvas->enabled());
    auto input = std::make_shared<Engine::ScriptedInputSource>();
    // With a scripted source no press arrives until the test taps.
    Engine::Input::SetSource(input);
    // Entry 0 of abilities is a placeholder, so index 2 is level 2, worth 2 + 0.3. The popup opens
    // during the publish itself, as the checks follow without a step. It writes "+2.3" without the
    // space a card puts after the sign.
    EventBusController::I().Bus().Publish(AbilityGeneratedEvent(&passives[3].abilities[2], Config::UnitKind::Knight));
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(popup.canvas->enabled());
    EXPECT_EQ(popup.unitNameText->PlainText(), "Knight");
    EXPECT_EQ(popup.modifierText->PlainText(), "+2.3");
    EXPECT_EQ(popup.skillImage->sprite, skills[4]);
    // Steps without input must leave the popup open; it waits for a press.
    Step(5);
    EXPECT_TRUE(popup.IsActive());
    input->Tap({100.0f, 100.0f});
    Step(3);
    EXPECT_FALSE(popup.IsActive());
    EXPECT_FALSE(popup.canvas->enabled());
    EXPECT_EQ(popup.modifierText->PlainText(), "");
}

}  // namespace
}  // namespace Torvane
