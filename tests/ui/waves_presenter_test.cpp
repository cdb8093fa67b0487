/*
 * Builds a small HUD around the real waves label, feeds it from a fake wave source and reads back
 * the text, the bar fill and the icon position. Updates arrive by two routes: Step runs the
 * presenter's first frame, and Spawn changes the count and publishes an event on the shared bus.
 * Tests that spawn waves call Step first.
 */
#include "ui/waves_presenter.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/wave_spawned_event.h"
#include "data/wave_event_data.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "ui/i_waves_progress.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

// It is a Behaviour as well as an IWavesProgress, so it can sit on an object and be assigned to
// the presenter like a real controller.
class FakeWaves : public Behaviour, public IWavesProgress {
public:
    float CurrentWaveCount() const override { return current; }
    int WavesCount() const override { return total; }
    float current = 0.0f;
    int total = 5;
};

class WavesPresenterTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        waves = &World::CreateGameObject("WavesController").AddComponent<FakeWaves>();
        hud = &World::Instantiate(Prefab("Hud", [](GameObject& root) {
            root.AddComponent<RectTransform>().StretchToParent();
            root.AddComponent<Canvas>();
            // Parented ahead of the label, so the label starts at sibling index 1 and its move to
            // index 0 can be seen.
            GameObject& other = World::CreateGameObject("Other");
            other.transform().SetParent(&root.transform(), false);
            GameObject& label = World::CreateGameObject("WavesLabel");
            label.transform().SetParent(&root.transform(), false);
            Content::BattleHudPrefab::BuildWavesLabel(label);
        }));
        presenter = hud->GetComponentInChildren<UI::WavesPresenter>();
        presenter->wavesController = waves;
    }

    // The count is stored before publishing because the presenter reads it while handling the
    // event. Tests check the outcome with no Step in between, so the update must finish inside
    // Publish.
    void Spawn(float count) {
        waves->current = count;
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::WaveSpawnedEvent(wave));
    }
    // A cast to a reference throws std::bad_cast if the transform is not a RectTransform, so a
    // wrong hierarchy can't yield a false position.
    float IconX() const {
        return dynamic_cast<const RectTransform&>(presenter->wavesIcon->transform()).anchoredPosition.x;
    }
    float BarWidth() const {
        return dynamic_cast<const RectTransform&>(presenter->wavesProgressImage->transform()).rect().width;
    }

    FakeWaves* waves = nullptr;
    GameObject* hud = nullptr;
    UI::WavesPresenter* presenter = nullptr;
    Data::WaveEventData wave;
};

TEST_F(WavesPresenterTest, BeforeTheFirstFrameItMovesFirstAndShowsNoWavesAtTheFrameEnd) {
    EXPECT_EQ(presenter->transform().GetSiblingIndex(), 1);
    Step();
    EXPECT_EQ(presenter->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(presenter->text->text(), "MONSTERS 0/5");
    EXPECT_FLOAT_EQ(presenter->wavesProgressImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(IconX(), 0.0f);
}

TEST_F(WavesPresenterTest, EachSpawnedWaveMovesTheLabelBarAndIcon) {
    Step();
    Spawn(2.0f);
    EXPECT_EQ(presenter->text->text(), "MONSTERS 2/5");
    EXPECT_FLOAT_EQ(presenter->wavesProgressImage->fillAmount(), 0.4f);
    // The bar's width comes from the layout, so it is measured. With 2 of 5 waves the icon stands
    // at two fifths of it, and with 5 of 5 at its full width.
    EXPECT_FLOAT_EQ(IconX(), BarWidth() / 5.0f * 2.0f);
    Spawn(5.0f);
    EXPECT_EQ(presenter->text->text(), "MONSTERS 5/5");
    EXPECT_FLOAT_EQ(presenter->wavesProgressImage->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(IconX(), BarWidth());
}

TEST_F(WavesPresenterTest, ALevelWithoutWavesShowsAnEmptyBar) {
    // Dividing 0 by 0 in floats gives NaN, which equals nothing, so the zero fill and position
    // below also prove that an empty total is handled.
    waves->total = 0;
    Step();
    EXPECT_EQ(presenter->text->text(), "MONSTERS 0/0");
    EXPECT_FLOAT_EQ(presenter->wavesProgressImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(IconX(), 0.0f);
}

TEST_F(WavesPresenterTest, ABrokenLabelFormatIsReportedAndTheBarStillMoves) {
    presenter->labelText = "MONSTERS {0/{1}";
    Step();
    // Opened after the first frame, so the error found must come from the spawned wave.
    LogCapture log;
    Spawn(1.0f);
    EXPECT_TRUE(log.HasError("labelText"));
    EXPECT_FLOAT_EQ(presenter->wavesProgressImage->fillAmount(), 0.2f);
}

TEST_F(WavesPresenterTest, WithoutAControllerItSaysSo) {
    // Undoes the assignment from SetUp before the first frame, which is when the missing
    // controller is reported.
    presenter->wavesController = nullptr;
    LogCapture log;
    Step();
    EXPECT_TRUE(log.HasError("wavesController"));
}

}  // namespace
