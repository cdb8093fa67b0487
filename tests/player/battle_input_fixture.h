#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "units/castles_pos_provider.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/unit_clicked_event.h"
#include "data/base_castle_config.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/core/layer_mask.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "match/game_context.h"
#include "data/game_set.h"
#include "player/camera_mover.h"
#include "player/cursor_builder.h"
#include "player/user_controller.h"
#include "data/warleader.h"

namespace Torvane::Testing {

/// The build button as far as placement cares: a press on it chooses its building.
class PressToChoose : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    Config::BaseBuildingConfig* config = nullptr;
    void OnPointerDown(Engine::PointerEventData&) override {
        Core::EventsBus::EventBusController::I().Bus().Publish(Events::BuildingChosenEvent(*config));
    }
};

/// A battlefield seen by a person: a camera looking straight down on the ground (the own
/// half, z < 0, is building area; the other half is plain map), a build bar along the
/// bottom of the screen with one build button, the user controller, the building cursor
/// and the camera mover, all fed by a scripted input source. Records the placement and
/// tap events.
class BattleInputFixture : public BuildingFixture {
protected:
    static constexpr int kPrice = 100;
    static constexpr const char* kCastlePrefab = "BattleInputFixture/Castle";
    static constexpr Engine::Vector2 kButton{640.0f, 40.0f};   // on the build button
    static constexpr Engine::Vector2 kBarBack{100.0f, 40.0f};  // on the bar, off the button

    void SetUp() override {
        BuildingFixture::SetUp();
        config.cost = kPrice;

        Warleaders::WarleaderStats stats;
        stats.CastleHP = 400;
        stats.MoneyGainSpeed = 5;
        stats.CastleAttackDistance = 8;
        stats.CastleAttackSpeed = 1.0f;
        auto userSet = std::make_shared<PlayerGameSet>(Race::Kingdom, &castleConfig,
                                                       std::make_shared<Warleaders::Warleader>(stats));
        context = &Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        context->SetGameSet(Core::Data::GameSet(userSet, nullptr));
        RegisterCastlePrefab();

        source = std::make_shared<Engine::ScriptedInputSource>();
        Engine::Input::SetSource(source);

        Engine::GameObject& cameraObject = Engine::World::CreateGameObject("Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().SetPosition({0, 30, 0});
        cameraObject.transform().SetEulerAngles({90, 0, 0});
        camera = &cameraObject.AddComponent<Engine::Camera>();

        Ground("BuildingArea", {0, -0.5f, -10});
        Ground("Map", {0, -0.5f, 10});

        Engine::GameObject& canvasObject = Engine::World::CreateGameObject("GameUI");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>().renderMode = Engine::RenderMode::ScreenSpaceOverlay;
        holder = &static_cast<Engine::RectTransform&>(canvasObject.transform());
        bar = &Widget("BuildBar", canvasObject, {0, 0}, {1280, 80});
        Engine::GameObject& button = Widget("BuildButton", *bar, {560, 10}, {160, 60});
        button.AddComponent<PressToChoose>().config = &config;

        highlight = &Engine::World::CreateGameObject("BuildingAreaHighlight");
        highlight->SetActive(false);

        Engine::GameObject& places = Engine::World::CreateGameObject("CastlesPos");
        castlesPos = &places.AddComponent<CastlesPosProvider>();
        castlesPos->userCastlePos = &Child(places, "UserCastlePos", kUserCastlePos).transform();
        castlesPos->botCastlePos = &Child(places, "BotCastlePos", {0, 0, 15}).transform();

        Engine::GameObject& rig = Engine::World::CreateGameObject("CameraRig");
        mover = &rig.AddComponent<CameraMover>();
        mover->Camera = camera;
        mover->camTr = &cameraObject.transform();
        mover->minZ = -10.0f;
        mover->maxZ = 10.0f;

        Engine::GameObject& userObject = Engine::World::CreateGameObject("User");
        user = &userObject.AddComponent<UserController>();
        user->cam = camera;
        user->gameUIHolder = holder;
        user->castlesPosProvider = castlesPos;

        builder = &Engine::World::CreateGameObject("CursorBuilder").AddComponent<CursorBuilder>();
        builder->cam = camera;
        builder->buildingAreaLayer = Engine::LayerMask::GetMask("BuildingArea");
        builder->userController = user;
        builder->buildingAreaHightlight = highlight;
        user->abilities = {builder, mover};

        auto& bus = Core::EventsBus::EventBusController::I().Bus();
        bus.Subscribe<Events::BuildCancelEvent>(Engine::Delegate<void(const Events::BuildCancelEvent&)>(
            [this](const Events::BuildCancelEvent&) { ++cancels; }));
        bus.Subscribe<Events::BuildingClickedEvent>(Engine::Delegate<void(const Events::BuildingClickedEvent&)>(
            [this](const Events::BuildingClickedEvent& e) { clicked.push_back(e.behavior); }));
        bus.Subscribe<Events::UnitClickedEvent>(Engine::Delegate<void(const Events::UnitClickedEvent&)>(
            [this](const Events::UnitClickedEvent& e) { unitClicks.push_back(e.unit); }));
        bus.Subscribe<Events::CastleBuildEvent>(Engine::Delegate<void(const Events::CastleBuildEvent&)>(
            [this](const Events::CastleBuildEvent& e) { castles.push_back(e.castle); }));
        Step(1);  // everything starts
    }

    static constexpr Engine::Vector3 kUserCastlePos{0, 0, -14};

    void RegisterCastlePrefab() { RegisterTestCastle(kCastlePrefab, castleConfig, "KingdomCastle"); }

    /// Half the battlefield: a slab whose top is the ground (y = 0), 40 wide and 20 deep.
    static Engine::GameObject& Ground(const char* layer, Engine::Vector3 center) {
        Engine::GameObject& ground = Engine::World::CreateGameObject(layer);
        ground.tag = "Map";
        ground.SetLayer(Engine::LayerMask::NameToLayer(layer));
        ground.transform().SetPosition(center);
        ground.AddComponent<Engine::BoxCollider>().SetSize({40, 1, 20});
        return ground;
    }

    /// An image at `position` (pixels from the parent's lower-left corner).
    static Engine::GameObject& Widget(const char* name, Engine::GameObject& parent, Engine::Vector2 position,
                                      Engine::Vector2 size) {
        Engine::GameObject& go = Engine::World::CreateGameObject(name);
        go.transform().SetParent(&parent.transform(), false);
        go.AddComponent<Engine::Image>();
        auto& rt = static_cast<Engine::RectTransform&>(go.transform());
        rt.SetAnchors({0, 0});
        rt.pivot = {0, 0};
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return go;
    }

    /// Where a world point shows on the screen.
    Engine::Vector2 ScreenOf(Engine::Vector3 world) const {
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    /// Plays the queued input, then a few frames more for the end-of-frame placement.
    void Run(int extraFrames = 3) {
        while (!source->idle()) Step(1);
        Step(extraFrames);
    }

    /// Press on the build button, drag to the world point `to` and release there.
    void DragFromButton(Engine::Vector3 to, int frames = 6) { source->Drag(kButton, ScreenOf(to), frames); }

    /// A building standing for `team` at `position` (its footprint is 2 x 2).
    Building& Standing(Torvane::Team team, Engine::Vector3 position) { return MakeBuilding(team, position); }

    GameContext* context = nullptr;
    CastleConfig castleConfig;
    std::shared_ptr<Engine::ScriptedInputSource> source;
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* holder = nullptr;
    Engine::GameObject* bar = nullptr;
    Engine::GameObject* highlight = nullptr;
    CastlesPosProvider* castlesPos = nullptr;
    CameraMover* mover = nullptr;
    UserController* user = nullptr;
    CursorBuilder* builder = nullptr;

    int cancels = 0;
    std::vector<BuildingBehavior*> clicked;
    std::vector<UnitStats*> unitClicks;
    std::vector<Castle*> castles;
};

}  // namespace Torvane::Testing
