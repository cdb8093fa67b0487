/*
 * Builds a still scene of two armies for measuring the renderer. Layout turns the unit count into
 * positions for both sides and a camera far enough back to see them, and Build creates the camera,
 * the ground and the units from that result. PlaceArmy makes each unit from its registered
 * template, turns and tints it, then switches off the components that would act. The count is
 * file-level state, so SetUnitCount has to come before Build, and the templates must be registered
 * by then.
 */
#include "content/harness/render_bench_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/looks/unit_team_color.h"
#include "content/prefabs/unit_prefabs.h"
#include "data/unit_type.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "data/team.h"

namespace Torvane::Content {

using namespace Torvane::Engine;
using Data::UnitType;

namespace {

// Both sides together, so 100 means 50 against 50.
int count = 100;

constexpr float kMiddleGap = 2.0f;  // between the two front ranks
constexpr float kPitch = 52.0f;     // the camera's look down, degrees

// The Kingdom's types march west, the Immortals' east, each side's types in turn.
constexpr UnitType kWestTypes[] = {UnitType::Knight1,  UnitType::Knight3,  UnitType::Gryphon1, UnitType::Angel1,
                                   UnitType::AxeGirl1, UnitType::Knight5,  UnitType::Ballista1, UnitType::Gryphon2,
                                   UnitType::AxeGirl2, UnitType::Angel2};
constexpr UnitType kEastTypes[] = {UnitType::Skeleton1,   UnitType::Skeleton2, UnitType::Ghost1, UnitType::Death1,
                                   UnitType::FallenSoul1, UnitType::Skeleton4, UnitType::Ghost2, UnitType::Death2,
                                   UnitType::FallenSoul2, UnitType::Skeleton3};

// Ranks along z, one behind the other away from the middle line.
int RankLength(int perSide) { return std::max(1, static_cast<int>(std::ceil(std::sqrt(perSide * 1.6f)))); }

// Fills rank after rank, starting at the middle line. For 50 units RankLength gives ceil(sqrt(80))
// = 9, so there are five full ranks and a sixth with 5 units.
std::vector<Vector3> SidePositions(int perSide, bool west) {
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(perSide));
    const int length = RankLength(perSide);
    for (int i = 0; i < perSide; ++i) {
        // The integer division picks the rank: the first stands at x = 1.0, the next at 2.3. West
        // uses the same distances with the sign flipped.
        const float x = kMiddleGap * 0.5f + RenderBenchScene::kSpacing * static_cast<float>(i / length);
        // Centres the rank on z = 0: with 9 places the offsets run from -4 to 4, which is -5.2 to
        // 5.2 in z.
        const float z = (static_cast<float>(i % length) - static_cast<float>(length - 1) * 0.5f) * RenderBenchScene::kSpacing;
        out.push_back({west ? -x : x, 0.0f, z});
    }
    return out;
}

// Every component that would act switched off; what draws stays on.
void HoldStill(GameObject& root) {
    for (Behaviour* behaviour : root.GetComponentsInChildren<Behaviour>(true)) {
        // The casts also match derived classes. A new drawing component that derives from none of
        // these five would be switched off here, so it has to be added to the list.
        if (dynamic_cast<Renderer*>(behaviour) || dynamic_cast<ParticleSystem*>(behaviour) ||
            dynamic_cast<Canvas*>(behaviour) || dynamic_cast<Graphic*>(behaviour) || dynamic_cast<CanvasGroup*>(behaviour))
            continue;
        behaviour->SetEnabled(false);
    }
}

// Types repeat in order: with 10 types, units 0 and 10 are alike. Where a rank is not 10 long, the
// types shift from one rank to the next.
void PlaceArmy(const std::vector<Vector3>& positions, Torvane::Team team, const UnitType* types, std::size_t typeCount) {
    const Quaternion facing = Quaternion::Euler(0.0f, team == Torvane::Team::Team1 ? 90.0f : -90.0f, 0.0f);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string name = UnitPrefabs::PrefabName(types[i % typeCount]);
        const Prefab* prefab = PrefabRegistry::TryFind(name);
        if (!prefab) {
            Debug::LogError("{}: no unit template \"{}\"; register the battle templates first",
                            RenderBenchScene::kSceneName, name);
            // Gives up on this side at the first missing template. Units placed before it stay,
            // and Build still goes on to the other side.
            return;
        }
        GameObject& unit = World::Instantiate(*prefab, positions[i], facing);
        // A flier's shadow hangs below its root, which its mover would hold up in the air.
        if (Transform* shadow = unit.transform().Find(UnitPrefabs::kShadow); shadow && shadow->localPosition().y < 0.0f)
            unit.transform().SetPosition(positions[i] + Vector3{0.0f, -shadow->localPosition().y, 0.0f});
        // The team's enum value is used directly as the layer number.
        unit.SetLayer(static_cast<int>(team));
        if (auto* tint = unit.GetComponent<UnitTeamColor>()) tint->Apply(team);
        HoldStill(unit);
    }
}

}  // namespace

// At least 2, so that halving the count leaves a unit on each side.
void RenderBenchScene::SetUnitCount(int units) { count = std::max(2, units); }
int RenderBenchScene::unitCount() { return count; }

RenderBenchLayout RenderBenchScene::Layout() {
    RenderBenchLayout layout;
    // An odd unit goes east: 101 gives 50 and 51. The framing below therefore measures the east
    // side, which is never the smaller one.
    const int perSide = count / 2;
    layout.team1 = SidePositions(perSide, true);
    layout.team2 = SidePositions(count - perSide, false);
    // Back far enough that both armies' outer ranks and flanks are in the picture (16:9).
    const int length = RankLength(count - perSide);
    // Half the gap, one spacing per rank (rounded up) and a margin of 1. For 50 units in ranks of
    // 9 that is 1 + 1.3 * 6 + 1 = 9.8.
    const float halfWidth = kMiddleGap * 0.5f + kSpacing * static_cast<float>((count - perSide + length - 1) / length) + 1.0f;
    const float halfDepth = kSpacing * static_cast<float>(length) * 0.5f + 1.0f;
    const float tanHalf = std::tan(layout.cameraFieldOfView * 0.5f * 3.14159265f / 180.0f);
    // The field of view counts as vertical, so the width is first divided by the 16:9 aspect. The
    // larger need wins, grows by 5 percent, and halfDepth is added because the near flank is
    // closer to the camera than the centre. With 100 units the depth decides: 6.85 / 0.466 =
    // 14.69, times 1.05, plus 6.85, is about 22.3.
    const float distance = std::max(halfWidth / (tanHalf * 16.0f / 9.0f), halfDepth / tanHalf) * 1.05f + halfDepth;
    const float pitch = kPitch * 3.14159265f / 180.0f;
    // Steps back from the origin along the line of sight, so the pitch alone aims the camera at
    // the middle of the field. A distance of 22.3 gives a height near 17.6 and z near -13.7.
    layout.cameraPosition = {0.0f, distance * std::sin(pitch), -distance * std::cos(pitch)};
    layout.cameraRotation = Quaternion::Euler(kPitch, 0.0f, 0.0f);
    return layout;
}

void RenderBenchScene::Build() {
    const RenderBenchLayout layout = Layout();
    GameObject& cameraObject = World::CreateGameObject("Main Camera");
    cameraObject.tag = std::string(Tags::MainCamera);
    cameraObject.transform().SetPosition(layout.cameraPosition);
    cameraObject.transform().SetRotation(layout.cameraRotation);
    cameraObject.AddComponent<Camera>().SetFieldOfView(layout.cameraFieldOfView);

    GameObject& ground = World::CreateGameObject("Ground");
    ground.transform().SetLocalScale({400.0f, 1.0f, 400.0f});
    ground.AddComponent<MeshFilter>("Plane");
    ground.AddComponent<MeshRenderer>().material().SetColor({0.33f, 0.58f, 0.28f, 1.0f});

    PlaceArmy(layout.team1, Torvane::Team::Team1, kWestTypes, std::size(kWestTypes));
    PlaceArmy(layout.team2, Torvane::Team::Team2, kEastTypes, std::size(kEastTypes));
}

}  // namespace Torvane::Content
