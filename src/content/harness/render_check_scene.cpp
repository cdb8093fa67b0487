/*
 * Builds a fixed scene that puts the renderer's features side by side: meshes, outline,
 * transparency, projector, particles, world-space and overlay canvases. Build registers the meshes
 * and sprites first, because the objects made later refer to them by name. Layout then supplies
 * the camera and the unit positions from the current count, and MeshObject and UiChild are the
 * helpers that make the 3D and UI objects. Apart from that count, which SetUnitsPerSide must
 * change before Build, the placement is made of constants, so repeated builds lay out the same
 * scene.
 */
#include "content/harness/render_check_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/core/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/projector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/core/tags.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

// Units on one side, not in total; Layout reads it on every call.
int unitCount = RenderCheckScene::kDefaultUnitsPerSide;

constexpr float kFieldHalfLength = 24.0f;  // x: west end -24, east end +24
constexpr float kFieldHalfWidth = 10.0f;   // z

// The same names serve as registry keys here and as mesh names in MeshObject, so both uses must go
// through these constants.
const char* const kSoldier = "RenderCheck.Soldier";
const char* const kTower = "RenderCheck.Tower";

// Looks each mesh up before registering it, so a second build in the same process reuses the first
// one's meshes.
void RegisterMeshes() {
    if (!ProceduralMesh::Find(kSoldier)) {
        // White where the team colour shows, light grey for the rest, so "_Color" tints it all.
        const Color light{0.8f, 0.8f, 0.8f, 1.0f};
        // Each part gives a primitive, its offset, rotation, scale and colour. The parts sit above
        // the soldier's own origin, so a unit placed at y = 0 stands on the ground.
        ProceduralMesh::Register(kSoldier, ProceduralMesh::Composite({
            {"Capsule", {0, 0.9f, 0}, Quaternion::identity(), {0.7f, 0.45f, 0.7f}, Color::white()},
            {"Sphere", {0, 1.75f, 0}, Quaternion::identity(), {0.45f, 0.45f, 0.45f}, light},
            {"Cone", {0, 2.15f, 0}, Quaternion::identity(), {0.5f, 0.35f, 0.5f}, Color::white()},
            {"Box", {0.45f, 1.0f, 0.1f}, Quaternion::Euler(0, 0, 15), {0.12f, 0.9f, 0.12f}, light},
        }));
    }
    if (!ProceduralMesh::Find(kTower)) {
        const Color stone{0.85f, 0.85f, 0.85f, 1.0f};
        // The roof is white and takes the full team colour, while the slightly grey stone turns
        // out a little darker under the same tint.
        ProceduralMesh::Register(kTower, ProceduralMesh::Composite({
            {"Cylinder", {0, 1.5f, 0}, Quaternion::identity(), {2.0f, 3.0f, 2.0f}, stone},
            {"Cone", {0, 3.8f, 0}, Quaternion::identity(), {2.4f, 1.6f, 2.4f}, Color::white()},
            {"Box", {0, 0.15f, 0}, Quaternion::identity(), {2.6f, 0.3f, 2.6f}, stone},
        }));
    }
}

void RegisterSprites() {
    // The panel sprite stands for the whole set: once it is there, nothing below runs again. All
    // five must therefore be registered together in this function.
    if (SpriteRegistry::Contains("RenderCheck.Panel")) return;
    SpriteRegistry::Register({"RenderCheck.Panel", SpriteShape::RoundedRectangle, {0.12f, 0.14f, 0.2f, 0.85f},
                              {0.95f, 0.8f, 0.3f, 1.0f}, "", Color::black(), {420, 120}});
    SpriteRegistry::Register({"RenderCheck.Gold", SpriteShape::Circle, {1.0f, 0.8f, 0.2f, 1.0f},
                              {0.5f, 0.35f, 0.05f, 1.0f}, "G", {0.35f, 0.2f, 0.0f, 1.0f}, {48, 48}});
    SpriteRegistry::Register({"RenderCheck.Mana", SpriteShape::Diamond, {0.3f, 0.6f, 1.0f, 1.0f},
                              {0.1f, 0.2f, 0.5f, 1.0f}, "", Color::black(), {48, 48}});
    SpriteRegistry::Register({"RenderCheck.Star", SpriteShape::Star, {1.0f, 0.95f, 0.5f, 1.0f},
                              {0.6f, 0.4f, 0.0f, 1.0f}, "", Color::black(), {48, 48}});
    SpriteRegistry::Register({"RenderCheck.Spell", SpriteShape::Triangle, {0.8f, 0.3f, 0.9f, 1.0f},
                              {0.3f, 0.1f, 0.4f, 1.0f}, "", Color::black(), {48, 48}});
}

// Position and scale are local to the parent. With no parent they are world values, which is how
// Build uses them.
GameObject& MeshObject(const std::string& name, const char* mesh, Vector3 position, Vector3 scale, Color color,
                       Transform* parent = nullptr) {
    GameObject& go = World::CreateGameObject(name);
    if (parent) go.transform().SetParent(parent, false);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>(mesh);
    go.AddComponent<MeshRenderer>().material().SetColor(color);
    return go;
}

std::vector<Vector3> SidePositions(int count, bool west) {
    // Columns across the field, the first next to the middle line, so both armies face each other.
    std::vector<Vector3> out;
    // Somewhat fewer rows than columns: 6 units give ceil(sqrt(3.6)) = 2 per column and 3 columns,
    // 100 units give 8 per column and 13 columns.
    const int perColumn = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) * 0.6f))));
    const int columns = (count + perColumn - 1) / perColumn;
    // Rows stand 2.2 apart until they would pass z = 9 on either side, then they close up. The
    // inner max keeps a single-row column from dividing by zero.
    const float zStep = std::min(2.2f, 2.0f * (kFieldHalfWidth - 1.0f) / static_cast<float>(std::max(1, perColumn - 1)));
    // Shares 18 units of length among the columns, so a large army gets denser instead of longer.
    // With 13 columns the step is 18 / 13 = 1.38 and the last column stands at x = 19.6, short of
    // the castle at 21.5.
    const float xStep = std::min(2.2f, (kFieldHalfLength - 6.0f) / static_cast<float>(std::max(1, columns)));
    for (int i = 0; i < count; ++i) {
        // With 6 units, unit 3 falls in column 1, row 1: x = 3 + 2.2 = 5.2 and z = 0.5 * 2.2 =
        // 1.1.
        const int column = i / perColumn, row = i % perColumn;
        const float x = 3.0f + xStep * static_cast<float>(column);
        const float z = (static_cast<float>(row) - static_cast<float>(perColumn - 1) * 0.5f) * zStep;
        out.push_back({west ? -x : x, 0.0f, z});
    }
    return out;
}

// The anchor is also the pivot, so the position is the distance between matching corners of child
// and parent. Anchor {0, 1} with {16, -16} puts the child's top left corner 16 right of and 16
// below the parent's.
RectTransform& UiChild(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& go = World::CreateGameObject(name);
    RectTransform& rt = go.AddComponent<RectTransform>();
    go.transform().SetParent(&parent.transform(), false);
    rt.SetAnchors(anchor);
    rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

void BuildHealthBar(Transform& unit) {
    GameObject& bar = World::CreateGameObject("HealthBar");
    bar.transform().SetParent(&unit, false);
    bar.transform().SetLocalPosition({0, 2.8f, 0});
    RectTransform& root = bar.AddComponent<RectTransform>();
    root.sizeDelta = {120, 16};
    root.SetLocalScale({0.012f, 0.012f, 0.012f});
    bar.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    Image& back = UiChild(bar, "Back", {0.5f, 0.5f}, {0, 0}, {120, 16}).gameObject().AddComponent<Image>();
    back.color = {0.05f, 0.05f, 0.05f, 0.85f};
    // 6 smaller than the back in both directions, which leaves a dark border of 3 all round.
    // Filled to 0.7, it shows about 80 of its 114 pixels.
    Image& fill = UiChild(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {114, 10}).gameObject().AddComponent<Image>();
    fill.color = {0.2f, 0.9f, 0.25f, 1.0f};
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.7f);
}

void BuildOverlay() {
    GameObject& canvasObject = World::CreateGameObject("Overlay");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().sortingOrder = 10;

    RectTransform& panel = UiChild(canvasObject, "Panel", {0, 1}, {16, -16}, {420, 120});
    panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.95f;
    Image& background = panel.gameObject().AddComponent<Image>();
    background.sprite = SpriteRegistry::Find("RenderCheck.Panel");

    // The label covers 12 to 52 below the panel's top. The icon row reaches 62 above the bottom of
    // the 120 high panel, so 6 pixels stay free between them.
    Text& label = UiChild(panel.gameObject(), "Label", {0, 1}, {16, -12}, {390, 40}).gameObject().AddComponent<Text>();
    label.fontSize = 24;
    label.SetText("<color=#ffd24d>Render</color> check: <color=#4d7dff>west</color> vs <color=#ff5a40>east</color>");

    RectTransform& row = UiChild(panel.gameObject(), "Icons", {0, 0}, {12, 10}, {300, 52});
    HorizontalLayoutGroup& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.childAlignment = TextAnchor::MiddleLeft;
    for (const char* sprite : {"RenderCheck.Gold", "RenderCheck.Mana", "RenderCheck.Star"}) {
        // All three icons start at the same spot; the layout group spaces them out at the end of
        // this function.
        Image& icon = UiChild(row.gameObject(), sprite, {0, 1}, {0, 0}, {44, 44}).gameObject().AddComponent<Image>();
        icon.sprite = SpriteRegistry::Find(sprite);
    }
    // A spell button cooling down: a radial fill over a dimmed icon.
    RectTransform& spell = UiChild(canvasObject, "Spell", {1, 0}, {-24, 24}, {96, 96});
    Image& dim = spell.gameObject().AddComponent<Image>();
    dim.sprite = SpriteRegistry::Find("RenderCheck.Spell");
    dim.color = {0.35f, 0.35f, 0.35f, 1.0f};
    Image& cooldown = UiChild(spell.gameObject(), "Cooldown", {0.5f, 0.5f}, {0, 0}, {96, 96})
                          .gameObject()
                          .AddComponent<Image>();
    // Uses the same sprite and size as the dimmed icon, so the wedge lines up with what lies under
    // it. A fill of 0.6 is 216 degrees of the circle.
    cooldown.sprite = dim.sprite;
    cooldown.type = ImageType::Filled;
    cooldown.fillMethod = FillMethod::Radial360;
    cooldown.SetFillAmount(0.6f);
    // Called once all the icons exist, because it arranges the children present at that moment.
    // Three icons of 44 with two gaps of 10 take 152 of the row's 300 pixels.
    layout.SetLayout();
}

}  // namespace

// At least 1, because the first unit of each side carries the outline and the health bar.
void RenderCheckScene::SetUnitsPerSide(int count) { unitCount = std::max(1, count); }
int RenderCheckScene::unitsPerSide() { return unitCount; }

RenderCheckLayout RenderCheckScene::Layout() {
    RenderCheckLayout layout;
    // From height 30 a 45 degree pitch meets the ground 30 further on, at z = -3. The camera can
    // stay put for any count because SidePositions keeps the armies within the field.
    layout.cameraPosition = {0.0f, 30.0f, -33.0f};
    layout.cameraRotation = Quaternion::Euler(45.0f, 0.0f, 0.0f);
    layout.cameraFieldOfView = 40.0f;
    layout.team1 = SidePositions(unitCount, true);
    layout.team2 = SidePositions(unitCount, false);
    return layout;
}

void RenderCheckScene::Build() {
    // Both registrations have to precede the objects below: the units and castles name the
    // composite meshes, and BuildOverlay looks up the sprites.
    RegisterMeshes();
    RegisterSprites();
    const RenderCheckLayout layout = Layout();

    GameObject& cameraObject = World::CreateGameObject("Main Camera");
    cameraObject.tag = std::string(Tags::MainCamera);
    cameraObject.transform().SetPosition(layout.cameraPosition);
    cameraObject.transform().SetRotation(layout.cameraRotation);
    cameraObject.AddComponent<Camera>().SetFieldOfView(layout.cameraFieldOfView);

    // The battlefield: a rim, then the two halves in slightly different greens.
    const int map = LayerMask::NameToLayer("Map");
    // Reaches 3 beyond the field on every side. Its top lies at y = -0.05, just under the two
    // halves, so the surfaces do not fight for the same depth.
    GameObject& rim = MeshObject("Rim", "Box", {0, -0.3f, 0}, {2 * kFieldHalfLength + 6, 0.5f, 2 * kFieldHalfWidth + 6},
                                 {0.45f, 0.38f, 0.28f, 1});
    rim.SetLayer(map);
    // Centred at x = -12 and 24 long, so it ends at the middle line, where the east half begins.
    MeshObject("WestHalf", "Plane", {-kFieldHalfLength / 2, 0, 0}, {kFieldHalfLength, 1, 2 * kFieldHalfWidth},
               {0.36f, 0.62f, 0.3f, 1})
        .SetLayer(map);
    MeshObject("EastHalf", "Plane", {kFieldHalfLength / 2, 0, 0}, {kFieldHalfLength, 1, 2 * kFieldHalfWidth},
               {0.3f, 0.52f, 0.26f, 1})
        .SetLayer(map);
    // 0.04 high and centred at 0.02, so it rests on the ground and covers the seam between the
    // halves.
    MeshObject("MiddleLine", "Box", {0, 0.02f, 0}, {0.2f, 0.04f, 2 * kFieldHalfWidth}, {0.9f, 0.9f, 0.85f, 1});

    const int team1 = LayerMask::NameToLayer("Team1"), team2 = LayerMask::NameToLayer("Team2");
    MeshObject("Team1Castle", kTower, {-kFieldHalfLength + 2.5f, 0, 0}, {1.3f, 1.3f, 1.3f}, kTeam1Color).SetLayer(team1);
    MeshObject("Team2Castle", kTower, {kFieldHalfLength - 2.5f, 0, 0}, {1.3f, 1.3f, 1.3f}, kTeam2Color).SetLayer(team2);

    // Side 0 is the west army (Team1) and side 1 the east. Colour, layer, name and facing all
    // follow from this one index.
    for (int side = 0; side < 2; ++side) {
        const auto& positions = side == 0 ? layout.team1 : layout.team2;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            GameObject& unit = MeshObject((side == 0 ? "Team1Unit" : "Team2Unit") + std::to_string(i), kSoldier,
                                          positions[i], Vector3::one(), side == 0 ? kTeam1Color : kTeam2Color);
            unit.SetLayer(side == 0 ? team1 : team2);
            unit.tag = "Unit";
            unit.transform().SetRotation(Quaternion::Euler(0, side == 0 ? 90.0f : -90.0f, 0));
            // Index 0 is in the column next to the middle line, so the outlined unit with the bar
            // stands at the front of each army.
            if (i == 0) {
                unit.GetComponent<MeshRenderer>()->material().SetShader("Outlined/Custom");
                BuildHealthBar(unit.transform());
            }
        }
    }

    // Where a building would go: translucent green on the own half.
    MeshObject("PlacementHighlight", "Box", {-8, 0.05f, -6.5f}, {3, 0.1f, 3}, {0.2f, 1.0f, 0.3f, 0.45f});

    // The spell marker: a projector looking down at the east half.
    GameObject& marker = World::CreateGameObject("SpellMarker");
    marker.transform().SetPosition({9, 8, 5});
    // Pitched by 90 degrees to look straight down. From height 8 a 25 degree field of view covers
    // about 3.5 units of ground.
    marker.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Projector& projector = marker.AddComponent<Projector>();
    projector.material().SetColor({1.0f, 0.85f, 0.2f, 0.8f});
    projector.material().SetTexture("_ShadowTex", "SpellPointer");
    projector.SetFieldOfView(25);

    GameObject& sparks = World::CreateGameObject("Sparks");
    sparks.transform().SetPosition({-6, 1.0f, 6});
    ParticleSystem& particles = sparks.AddComponent<ParticleSystem>();
    particles.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    particles.startSize = 0.5f;
    particles.startSpeed = 1.5f;
    particles.shapeRadius = 0.4f;
    particles.SetStartLifetime(1.5f);
    // 40 a second, each living 1.5 seconds, levels out at about 60 sparks.
    particles.SetRateOverTime(40);
    // A fixed seed gives the emitter the same random sequence in every build.
    particles.SetRandomSeed(7);

    BuildOverlay();
}

}  // namespace Torvane::Content
