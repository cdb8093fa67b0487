/*
 * Turns a building type and level, or a race, into a list of coloured primitives and registers it
 * as named meshes. A row of kLooks ties a type to its builder function, highest level and site
 * size. Register finds the row, runs the builder, stretches the result with Raised and hands it to
 * RegisterSplit under a body name and a team name. Castles take the same last step but skip the
 * table, the ranks and the stretching. No state is kept here between calls, so the public
 * functions need no set order.
 */
#include "content/looks/building_looks.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/looks/look_parts.h"
#include "engine/math/color.h"
#include "engine/render/procedural_mesh.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Content {

namespace {

using Config::BuildingType;
using Engine::Color;
using Engine::MeshPart;
using Engine::Vector3;
using LookParts::Add;
using LookParts::kNone;
using LookParts::kTeam;
using LookParts::Parts;
using LookParts::RegisterOnce;
using LookParts::Rot;

// Fixed colours for parts that look the same whoever owns the building. A part meant to show the
// side must be added with kTeam instead, so that it goes to the team mesh.
constexpr Color kStone{0.74f, 0.72f, 0.68f, 1.0f};
constexpr Color kDarkStone{0.33f, 0.3f, 0.36f, 1.0f};
constexpr Color kWood{0.5f, 0.34f, 0.18f, 1.0f};
constexpr Color kDarkWood{0.32f, 0.21f, 0.12f, 1.0f};
constexpr Color kCanvas{0.9f, 0.86f, 0.74f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color kSteel{0.62f, 0.64f, 0.7f, 1.0f};
constexpr Color kBone{0.9f, 0.88f, 0.78f, 1.0f};
constexpr Color kGlow{0.65f, 0.4f, 1.0f, 1.0f};
constexpr Color kSoulFire{0.45f, 1.0f, 0.55f, 1.0f};
constexpr Color kEarth{0.42f, 0.3f, 0.18f, 1.0f};
constexpr Color kSlate{0.4f, 0.44f, 0.5f, 1.0f};
constexpr Color kPowder{0.2f, 0.2f, 0.2f, 1.0f};

// What a higher level adds to any building, sized to its site: banners on the front corners
// from level 2, a gold band and a flag from level 3, rear banners and a spire from level 4,
// a gold crown on top at level 5.
void AddRank(Parts& p, int level, float top, float half) {
    // The checks are separate, not an else chain, so ranks pile up: level 4 still gets the posts
    // and band of levels 2 and 3. The extras on the roof start at top, and half is the corners'
    // distance from the centre. Builders pass a half below their halfSize in kLooks, which keeps
    // the posts on the site.
    if (level >= 2)
        for (float side : {-1.0f, 1.0f}) {
            // The centre sits at half the post's length, so its foot rests on y = 0 whatever top
            // is. The tent's top of 2.4 gives a post 2.8 long centred at 1.4.
            Add(p, "Cylinder", {side * half, top * 0.5f + 0.2f, half}, {0.08f, top + 0.4f, 0.08f}, kDarkWood);
            Add(p, "Box", {side * half, top * 0.7f, half + 0.05f}, {0.45f, 0.8f, 0.03f}, kTeam);
        }
    if (level >= 3) {
        Add(p, "Cylinder", {0, top * 0.55f, 0}, {half * 1.5f, 0.12f, half * 1.5f}, kGold);
        // Centre top + 0.6 and length 1.2 make the pole run from top to top + 1.2. The flag is
        // shifted sideways by about half its width, so it flies from the pole instead of being
        // centred on it.
        Add(p, "Cylinder", {0, top + 0.6f, 0}, {0.06f, 1.2f, 0.06f}, kDarkWood);
        Add(p, "Box", {0.3f, top + 1.0f, 0}, {0.55f, 0.35f, 0.03f}, kTeam);
    }
    if (level >= 4) {
        // The rear is negative z, so the 0.05 that holds a banner off the corner is subtracted
        // here where the front adds it.
        for (float side : {-1.0f, 1.0f})
            Add(p, "Box", {side * half, top * 0.7f, -half - 0.05f}, {0.45f, 0.8f, 0.03f}, kTeam);
        // The spire covers top to top + 0.7, wrapping the lower pole and ending below the flag,
        // whose bottom edge is at top + 0.825.
        Add(p, "Cone", {0, top + 0.35f, 0}, {half * 0.6f, 0.7f, half * 0.6f}, kTeam);
    }
    if (level >= 5) {
        // The band spans top + 1.225 to top + 1.475, just above the pole's tip at top + 1.2, and
        // the four points, a quarter turn apart, start exactly where it ends (1.6 - 0.125 =
        // 1.475). Move one of these heights and the others must follow.
        Add(p, "Cylinder", {0, top + 1.35f, 0}, {0.6f, 0.25f, 0.6f}, kGold);
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 1.5708f;
            Add(p, "Cone", {0.25f * std::cos(a), top + 1.6f, 0.25f * std::sin(a)}, {0.12f, 0.25f, 0.12f}, kGold);
        }
    }
}

// Builders measure x and z from the centre of the site and y from the ground, with doors facing
// +z. A position is the middle of a part, so floor boards 0.1 thick lie at y 0.05. AddRank gets
// the height and half width that suit the shape.
Parts Tent(int level) {
    Parts p;
    Add(p, "Box", {0, 0.05f, 0}, {2.6f, 0.1f, 2.6f}, kWood);                                       // floor boards
    Add(p, "Cone", {0, 1.2f, 0}, {2.6f, 2.2f, 2.6f}, kCanvas);                                     // the tent
    Add(p, "Cylinder", {0, 1.0f, 0}, {2.62f, 0.25f, 2.62f}, kTeam);                                // painted hem
    Add(p, "Box", {0, 0.6f, 1.05f}, {0.6f, 1.0f, 0.3f}, kDarkWood);                                // entrance flap
    Add(p, "Cylinder", {0, 2.5f, 0}, {0.08f, 0.6f, 0.08f}, kDarkWood);                             // pole
    if (level >= 3) Add(p, "Box", {1.1f, 0.4f, 0.9f}, {0.5f, 0.8f, 0.1f}, kSteel, Rot(0, 30, 0));  // weapon rack
    AddRank(p, level, 2.4f, 1.2f);
    return p;
}

Parts GryphonAviary(int level) {
    Parts p;
    Add(p, "Cylinder", {0, 1.0f, 0}, {2.6f, 2.0f, 2.6f}, kStone);    // round stone roost
    Add(p, "Cylinder", {0, 2.05f, 0}, {2.8f, 0.1f, 2.8f}, kWood);    // perch
    Add(p, "Cone", {0, 2.6f, 0}, {3.0f, 1.0f, 3.0f}, kTeam);         // open roof
    Add(p, "Box", {0, 0.7f, 1.25f}, {0.9f, 1.3f, 0.2f}, kDarkWood);  // gate
    // The side flips the tilt as well as the offset, so the two boards mirror each other instead
    // of leaning the same way.
    for (float side : {-1.0f, 1.0f})
        Add(p, "Box", {side * 1.5f, 2.2f, 0}, {0.8f, 0.06f, 0.4f}, kCanvas, Rot(0, 0, side * 20));  // feathers
    AddRank(p, level, 3.0f, 1.3f);
    return p;
}

Parts AltarOfKings(int level) {
    Parts p;
    Add(p, "Box", {0, 0.2f, 0}, {2.8f, 0.4f, 2.8f}, kStone);  // steps
    Add(p, "Box", {0, 0.5f, 0}, {2.2f, 0.3f, 2.2f}, kStone);
    // Columns run from y 0.5 to 2.5: the feet sink into the upper step (top at 0.65) and the heads
    // end just inside the lintel (bottom at 2.475), so no gap shows at either end.
    for (float x : {-0.8f, 0.8f})
        for (float z : {-0.8f, 0.8f}) Add(p, "Cylinder", {x, 1.5f, z}, {0.3f, 2.0f, 0.3f}, kCanvas);  // columns
    Add(p, "Box", {0, 2.6f, 0}, {2.2f, 0.25f, 2.2f}, kStone);                                         // lintel
    Add(p, "Box", {0, 1.0f, 0}, {0.8f, 0.7f, 0.8f}, kTeam);                                           // altar cloth
    Add(p, "Sphere", {0, 1.6f, 0}, {0.45f, 0.45f, 0.45f}, kGold);                                     // the light
    AddRank(p, level, 2.8f, 1.3f);
    return p;
}

Parts BallistaAngar(int level) {
    Parts p;
    Add(p, "Box", {0, 0.9f, 0}, {2.8f, 1.8f, 2.6f}, kWood);            // shed
    Add(p, "Box", {0, 2.05f, 0}, {3.0f, 0.5f, 2.8f}, kSlate);          // slate roof, not to be taken for a side's red
    // Slightly larger than the roof it paints: its top is at 2.31 against 2.3, and it is 3.05 wide
    // against 3.0. At equal sizes the faces would coincide and flicker.
    Add(p, "Box", {0, 2.25f, 0}, {3.05f, 0.12f, 1.0f}, kTeam);         // ridge paint
    // Layers on the front step outwards for the same reason: the shed ends at z 1.3, the door at
    // 1.335 and the steel bar at 1.375.
    Add(p, "Box", {0, 0.75f, 1.31f}, {1.8f, 1.5f, 0.05f}, kDarkWood);  // wide door
    Add(p, "Box", {0, 0.75f, 1.35f}, {1.6f, 0.1f, 0.05f}, kSteel);
    AddRank(p, level, 2.4f, 1.4f);
    return p;
}

Parts AxeBarrack(int level) {
    Parts p;
    Add(p, "Box", {0, 0.8f, 0}, {2.6f, 1.6f, 2.4f}, kDarkWood);                   // log hall
    Add(p, "Cone", {0, 2.1f, 0}, {2.9f, 1.1f, 2.7f}, kDarkStone, Rot(0, 45, 0));  // pointed roof
    Add(p, "Box", {0, 1.2f, 1.22f}, {1.4f, 0.35f, 0.05f}, kTeam);                 // painted shield row
    for (float side : {-1.0f, 1.0f}) {
        Add(p, "Cylinder", {side * 0.5f, 0.6f, 1.3f}, {0.05f, 1.0f, 0.05f}, kWood,
            Rot(0, 0, side * 30));  // crossed axes
        Add(p, "Box", {side * 0.75f, 1.05f, 1.3f}, {0.25f, 0.3f, 0.05f}, kSteel);
    }
    AddRank(p, level, 2.6f, 1.3f);
    return p;
}

Parts AltarOfDarkness(int level) {
    Parts p;
    Add(p, "Cylinder", {0, 0.2f, 0}, {2.8f, 0.4f, 2.8f}, kDarkStone);  // round dais
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn in radians, which spaces the five spikes evenly. At
        // radius 1.1 they stay on the dais, whose radius is 1.4.
        const float a = static_cast<float>(i) * 1.2566f;
        Add(p, "Cone", {1.1f * std::cos(a), 1.2f, 1.1f * std::sin(a)}, {0.35f, 1.8f, 0.35f}, kBone);  // bone spikes
    }
    Add(p, "Box", {0, 0.8f, 0}, {0.9f, 0.8f, 0.9f}, kDarkStone);
    Add(p, "Sphere", {0, 1.5f, 0}, {0.6f, 0.6f, 0.6f}, kGlow);      // dark orb
    Add(p, "Cylinder", {0, 0.45f, 0}, {2.0f, 0.08f, 2.0f}, kTeam);  // runic ring
    AddRank(p, level, 2.2f, 1.3f);
    return p;
}

Parts FallenSoulAviary(int level) {
    Parts p;
    Add(p, "Cylinder", {0, 1.3f, 0}, {1.6f, 2.6f, 1.6f}, kDarkStone);   // crooked tower
    Add(p, "Cone", {0, 3.0f, 0}, {2.2f, 0.9f, 2.2f}, kTeam);            // roof
    // The tower's radius is 0.8, so this flattened sphere, reaching z 0.85, shows only as a
    // shallow bulge on the wall.
    Add(p, "Sphere", {0, 2.2f, 0.75f}, {0.4f, 0.4f, 0.2f}, kSoulFire);  // burning window
    Add(p, "Box", {0, 2.6f, 0}, {2.6f, 0.08f, 0.3f}, kDarkWood);        // roost beam
    Add(p, "Cylinder", {0, 0.1f, 0}, {2.6f, 0.2f, 2.6f}, kDarkStone);
    AddRank(p, level, 3.2f, 1.2f);
    return p;
}

Parts Graveyard(int level) {
    Parts p;
    Add(p, "Box", {0, 0.05f, 0}, {2.8f, 0.1f, 2.8f}, kEarth);  // soil
    for (float x : {-0.8f, 0.0f, 0.8f})
        Add(p, "Box", {x, 0.45f, -0.5f}, {0.45f, 0.8f, 0.15f}, kDarkStone);                      // headstones
    for (float x : {-0.8f, 0.8f}) Add(p, "Box", {x, 0.12f, 0.3f}, {0.5f, 0.15f, 1.0f}, kEarth);  // mounds
    Add(p, "Box", {0, 0.3f, 1.3f}, {2.8f, 0.5f, 0.08f}, kDarkWood);                              // fence
    Add(p, "Box", {0, 0.55f, 1.3f}, {2.8f, 0.1f, 0.1f}, kTeam);                                  // fence paint
    Add(p, "Box", {0, 1.3f, -0.5f}, {0.12f, 0.9f, 0.12f}, kBone);                                // grave marker
    Add(p, "Box", {0, 1.5f, -0.5f}, {0.5f, 0.12f, 0.12f}, kBone);
    // The crypt's roof is at 1.8, the same height that AddRank receives as top.
    if (level >= 4) Add(p, "Box", {0, 0.9f, -1.1f}, {1.6f, 1.8f, 0.6f}, kDarkStone);  // the king's crypt
    AddRank(p, level, 1.8f, 1.3f);
    return p;
}

Parts SpiritTower(int level) {
    Parts p;
    Add(p, "Cylinder", {0, 1.5f, 0}, {1.3f, 3.0f, 1.3f}, kDarkStone);  // slender tower
    Add(p, "Cylinder", {0, 3.1f, 0}, {1.7f, 0.25f, 1.7f}, kTeam);      // ring
    Add(p, "Cone", {0, 3.8f, 0}, {1.4f, 1.2f, 1.4f}, kDarkStone);
    Add(p, "Sphere", {0, 4.5f, 0}, {0.5f, 0.5f, 0.5f}, {0.7f, 0.85f, 0.95f, 0.85f});  // spirit light
    Add(p, "Box", {0, 0.6f, 0.62f}, {0.5f, 1.0f, 0.1f}, kDarkWood);
    AddRank(p, level, 3.6f, 1.0f);
    return p;
}

// Shared body of the three barrels. The widths are nested so that the outer layers show: wood 1.1,
// team paint 1.13, bands 1.14. The barrels get no AddRank call, as they have a single level.
Parts Barrel(Color band, Color lid) {
    Parts p;
    Add(p, "Cylinder", {0, 0.55f, 0}, {1.1f, 1.1f, 1.1f}, kWood);
    for (float y : {0.2f, 0.9f}) Add(p, "Cylinder", {0, y, 0}, {1.14f, 0.1f, 1.14f}, band);
    Add(p, "Cylinder", {0, 0.55f, 0}, {1.13f, 0.25f, 1.13f}, kTeam);  // painted middle
    Add(p, "Cylinder", {0, 1.12f, 0}, {0.9f, 0.05f, 0.9f}, lid);
    return p;
}

// The level goes unused, but the parameter must stay for the function to fit TypeLook::build.
Parts GoldBarrel(int) {
    Parts p = Barrel(kGold, kGold);
    for (float x : {-0.2f, 0.15f}) Add(p, "Cylinder", {x, 1.2f, 0.05f}, {0.3f, 0.06f, 0.3f}, kGold);  // coins on top
    return p;
}

Parts DirtBarrel(int) {
    Parts p = Barrel(kSteel, kEarth);
    Add(p, "Sphere", {0, 1.15f, 0}, {0.7f, 0.3f, 0.7f}, kEarth);  // heaped mud
    return p;
}

Parts BlowBarrel(int) {
    Parts p = Barrel(kSteel, kPowder);
    // Tilting by -20 degrees moves the fuse's tip towards +x, to about (0.27, 1.54). The spark
    // below is placed there by hand, so the two must be changed together.
    Add(p, "Cylinder", {0.2f, 1.35f, 0}, {0.05f, 0.4f, 0.05f}, kCanvas, Rot(0, 0, -20));  // fuse
    Add(p, "Sphere", {0.28f, 1.55f, 0}, {0.1f, 0.1f, 0.1f}, {1.0f, 0.5f, 0.1f, 1.0f});
    return p;
}

// Towers: a base here, the turning parts in their own meshes (GunParts).
Parts Hammer(int level) {
    Parts p;
    Add(p, "Box", {0, 0.6f, 0}, {2.2f, 1.2f, 2.2f}, kStone);  // forge block
    Add(p, "Box", {0, 1.25f, 0}, {2.3f, 0.12f, 2.3f}, kTeam);
    Add(p, "Cylinder", {0, 1.7f, 0}, {0.6f, 0.8f, 0.6f}, kSteel);             // pivot post
    Add(p, "Cylinder", {0.8f, 1.6f, -0.8f}, {0.4f, 1.0f, 0.4f}, kDarkStone);  // chimney
    AddRank(p, level, 2.2f, 1.1f);
    return p;
}

Parts MageTower(int level) {
    Parts p;
    Add(p, "Cylinder", {0, 1.6f, 0}, {1.6f, 3.2f, 1.6f}, kStone);
    Add(p, "Cylinder", {0, 3.25f, 0}, {2.0f, 0.2f, 2.0f}, kTeam);  // balcony
    for (int i = 0; i < 4; ++i) {
        // The extra 0.785 is an eighth of a turn. It puts the merlons on the diagonals, the first
        // at about x 0.6, z 0.6, rather than straight ahead and to the sides.
        const float a = static_cast<float>(i) * 1.5708f + 0.785f;
        Add(p, "Box", {0.85f * std::cos(a), 3.5f, 0.85f * std::sin(a)}, {0.25f, 0.35f, 0.25f}, kStone);  // merlons
    }
    Add(p, "Box", {0, 0.6f, 0.78f}, {0.5f, 1.0f, 0.1f}, kDarkWood);
    AddRank(p, level, 3.6f, 1.0f);
    return p;
}

Parts RocketScience(int level) {
    Parts p;
    Add(p, "Box", {0, 0.5f, 0}, {2.6f, 1.0f, 2.6f}, kSteel);  // workshop
    Add(p, "Box", {0, 1.05f, 0}, {2.7f, 0.1f, 2.7f}, kTeam);
    Add(p, "Cylinder", {-0.9f, 1.6f, -0.9f}, {0.5f, 1.2f, 0.5f}, kDarkStone);  // fuel tank
    Add(p, "Cylinder", {0, 1.3f, 0}, {1.0f, 0.4f, 1.0f}, kDarkWood);           // turntable
    AddRank(p, level, 2.0f, 1.3f);
    return p;
}

Parts GunHandle(BuildingType type) {
    Parts p;
    // Register calls this only for rows with gun set. A new tower type without its own case would
    // get the rocket cradle here and the rocket tubes in Gun.
    switch (type) {
        case BuildingType::Hammer:  // the arm that swings from the pivot
            // The arm is 1.8 long and centred at z 0.9, so its near end lies on the mesh origin
            // and a turn about the origin swings it like a hammer.
            Add(p, "Box", {0, 0, 0.9f}, {0.25f, 0.25f, 1.8f}, kWood);
            break;
        case BuildingType::MageTower:  // a ring floating over the top
            Add(p, "Cylinder", {0, 0, 0}, {1.2f, 0.08f, 1.2f}, kGlow);
            break;
        default:  // the rocket rack's cradle
            Add(p, "Box", {0, 0, 0}, {1.2f, 0.2f, 1.2f}, kSteel);
            break;
    }
    return p;
}

Parts Gun(BuildingType type) {
    Parts p;
    switch (type) {
        case BuildingType::Hammer:  // the head at the end of the arm
            Add(p, "Box", {0, 0, 0}, {0.9f, 0.7f, 0.7f}, kSteel);
            // Wider and deeper than the head by 0.05 but only 0.2 high, so it shows as a gold band
            // around the middle.
            Add(p, "Box", {0, 0, 0}, {0.95f, 0.2f, 0.75f}, kGold);
            break;
        case BuildingType::MageTower:  // the crystal that aims
            Add(p, "Cone", {0, 0.3f, 0}, {0.5f, 0.8f, 0.5f}, kGlow);
            // Turned upside down to form the lower half of the crystal. It reaches up to y 0 while
            // the upper cone starts at -0.1, so the halves overlap and leave no gap.
            Add(p, "Cone", {0, -0.3f, 0}, {0.5f, 0.6f, 0.5f}, kGlow, Rot(180, 0, 0));
            break;
        default:  // three tubes pointing forward
            // The cylinders stand along y, so 80 degrees about x lays them forward with their
            // front ends raised 10 degrees.
            for (float x : {-0.3f, 0.0f, 0.3f})
                Add(p, "Cylinder", {x, 0.1f, 0.2f}, {0.22f, 1.2f, 0.22f}, kDarkStone, Rot(80, 0, 0));
            break;
    }
    return p;
}

Parts Castle(Torvane::Race race) {
    Parts p;
    // Any race but Kingdom gets the dark walls and bone trim, which is why RegisterCastle turns
    // Race::None away first.
    const bool kingdom = race == Torvane::Race::Kingdom;
    const Color wall = kingdom ? kStone : kDarkStone;
    const Color trim = kingdom ? kGold : kBone;
    Add(p, "Box", {0, 1.5f, 0}, {6.0f, 3.0f, 6.0f}, wall);   // keep walls
    Add(p, "Box", {0, 3.1f, 0}, {6.2f, 0.2f, 6.2f}, kTeam);  // painted band
    for (float x : {-2.8f, 2.8f})
        for (float z : {-2.8f, 2.8f}) {
            Add(p, "Cylinder", {x, 2.3f, z}, {1.4f, 4.6f, 1.4f}, wall);  // corner towers
            // Kingdom shows the side's colour on the corner roofs too; otherwise they are bone,
            // and the band, keep roof and flag carry it.
            Add(p, "Cone", {x, 5.2f, z}, {1.7f, 1.4f, 1.7f}, kingdom ? kTeam : trim);
        }
    Add(p, "Box", {0, 4.2f, 0}, {3.0f, 2.4f, 3.0f}, wall);  // central keep
    Add(p, "Cone", {0, 6.2f, 0}, {3.4f, 1.8f, 3.4f}, kTeam);
    Add(p, "Cylinder", {0, 7.4f, 0}, {0.1f, 1.2f, 0.1f}, kDarkWood);  // flag pole
    Add(p, "Box", {0.45f, 7.7f, 0}, {0.8f, 0.5f, 0.04f}, kTeam);
    Add(p, "Box", {0, 1.0f, 3.02f}, {1.6f, 2.0f, 0.1f}, kDarkWood);  // gate
    Add(p, "Box", {0, 2.1f, 3.05f}, {1.9f, 0.2f, 0.1f}, trim);
    if (!kingdom)
        for (float x : {-1.2f, 1.2f}) Add(p, "Cone", {x, 3.6f, 3.0f}, {0.3f, 1.0f, 0.3f}, kBone);  // bone spikes
    return p;
}

// One row per building type. The builder receives a level already checked against maxLevel, and
// gun marks the types that need GunHandle and Gun meshes.
struct TypeLook {
    BuildingType type;
    int maxLevel;
    BuildingLooks::Footprint footprint;
    bool gun;
    Parts (*build)(int level);
};

// A new type needs a row here, or LookOf throws for it. Raising maxLevel is enough to add a level,
// but AddRank has nothing new after level 5, so a level 6 would differ only in height.
const TypeLook kLooks[] = {
    {BuildingType::Tent, 5, {1.5f, 2.6f}, false, Tent},
    {BuildingType::GryphonAviary, 3, {1.5f, 3.1f}, false, GryphonAviary},
    {BuildingType::AltarOfKings, 3, {1.5f, 2.8f}, false, AltarOfKings},
    {BuildingType::BallistaAngar, 1, {1.6f, 2.4f}, false, BallistaAngar},
    {BuildingType::AxeBarrack, 3, {1.5f, 2.7f}, false, AxeBarrack},
    {BuildingType::AltarOfDarkness, 2, {1.5f, 2.2f}, false, AltarOfDarkness},
    {BuildingType::FallenSoulAviary, 3, {1.4f, 3.4f}, false, FallenSoulAviary},
    {BuildingType::Graveyard, 4, {1.5f, 1.8f}, false, Graveyard},
    {BuildingType::SpiritTower, 3, {1.2f, 4.8f}, false, SpiritTower},
    {BuildingType::GoldBarrel, 1, {0.7f, 1.3f}, false, GoldBarrel},
    {BuildingType::DirtBarrel, 1, {0.7f, 1.3f}, false, DirtBarrel},
    {BuildingType::BlowBarrel, 1, {0.7f, 1.5f}, false, BlowBarrel},
    {BuildingType::Hammer, 3, {1.3f, 2.6f}, true, Hammer},
    {BuildingType::MageTower, 3, {1.2f, 4.6f}, true, MageTower},
    {BuildingType::RocketScience, 3, {1.4f, 2.6f}, true, RocketScience},
};

// MaxLevel, FootprintOf, HasGun and Register all come through here, so an unlisted type fails the
// same way in each.
const TypeLook& LookOf(BuildingType type) {
    for (const TypeLook& look : kLooks)
        if (look.type == type) return look;
    throw std::invalid_argument(fmt::format("BuildingLooks: building type {} has no look", static_cast<int>(type)));
}

template <class E>
std::string EnumText(E value) {
    // Mesh names are built from the enum's serialized name, so changing that name changes the mesh
    // names too. A value without a name falls back to its number.
    auto name = Engine::XmlSerializer::EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

// A level stands a little taller (not wider, so the site stays the same).
Parts Raised(Parts parts, int level) {
    // Level 1 keeps its size, level 2 is 1.08 times as tall and level 5 is 1.32 times. Scaling
    // positions along with sizes keeps stacked parts touching: the tent's crown moves from y 3.75
    // to 4.95.
    const float s = 1.0f + 0.08f * static_cast<float>(level - 1);
    for (MeshPart& part : parts) {
        part.position.y *= s;
        part.scale.y *= s;
    }
    return parts;
}

void RegisterShared() {
    RegisterOnce(BuildingLooks::kShadow, {{"Cylinder", {0, 0, 0}, kNone, {1.0f, 0.02f, 1.0f}, {0, 0, 0, 1}}});
    // The sun is behind the west: the shadow leans east, and the turned building's leans back.
    RegisterOnce(BuildingLooks::kReversedShadow,
                 {{"Cylinder", {0, 0, 0}, kNone, {1.0f, 0.02f, 1.0f}, {0, 0, 0, 1}},
                  {"Cylinder", {0, 0, -0.35f}, kNone, {0.8f, 0.02f, 0.8f}, {0, 0, 0, 1}}});
    Parts ring;
    for (int i = 0; i < 16; ++i) {
        // 0.3927 is a sixteenth of a turn. The centres are then about 0.196 apart along the
        // circle, less than a box's length of 0.22, so the ring closes without gaps.
        const float a = static_cast<float>(i) * 0.3927f;
        // Yaw takes degrees, hence 57.2958, and a positive yaw turns +x towards -z, hence the
        // minus sign. The box's long z side thus follows the circle: at a quarter turn the box
        // sits at z 0.5 and lies along x.
        ring.push_back({"Box",
                        {0.5f * std::cos(a), 0, 0.5f * std::sin(a)},
                        Rot(0, -a * 57.2958f, 0),
                        {0.08f, 0.02f, 0.22f},
                        Color::white()});
    }
    RegisterOnce(BuildingLooks::kSelectCircle, std::move(ring));
    RegisterOnce(BuildingLooks::kDirt, {{"Cylinder", {0, 0, 0}, kNone, {1.0f, 0.04f, 1.0f}, kEarth},
                                        {"Sphere", {0.2f, 0.02f, 0.1f}, kNone, {0.3f, 0.06f, 0.25f}, kDarkWood},
                                        {"Sphere", {-0.25f, 0.02f, -0.15f}, kNone, {0.25f, 0.05f, 0.3f}, kDarkWood}});
}

}  // namespace

// Only formats the name: neither the type nor the level is checked, and nothing is registered.
std::string BuildingLooks::MeshName(BuildingType type, int level) {
    return fmt::format("Mesh/Building/{}/{}", EnumText(type), level);
}

std::string BuildingLooks::CastleMeshName(Torvane::Race race) { return "Mesh/Castle/" + EnumText(race); }
std::string BuildingLooks::GunHandleMeshName(BuildingType type) {
    return fmt::format("Mesh/Building/{}/GunHandle", EnumText(type));
}
std::string BuildingLooks::GunMeshName(BuildingType type) {
    return fmt::format("Mesh/Building/{}/Gun", EnumText(type));
}

int BuildingLooks::MaxLevel(BuildingType type) { return LookOf(type).maxLevel; }
BuildingLooks::Footprint BuildingLooks::FootprintOf(BuildingType type) { return LookOf(type).footprint; }
bool BuildingLooks::HasGun(BuildingType type) { return LookOf(type).gun; }

BuildingLooks::Look BuildingLooks::Register(BuildingType type, int level) {
    const TypeLook& look = LookOf(type);
    // Checked before building, since the builders and Raised accept any number.
    if (level < 1 || level > look.maxLevel)
        throw std::invalid_argument(fmt::format("BuildingLooks::Register: level {} of {} is outside 1..{}", level,
                                                EnumText(type), look.maxLevel));
    Look names{MeshName(type, level), TeamMeshName(MeshName(type, level))};
    LookParts::RegisterSplit(names.body, names.team, Raised(look.build(level), level));
    // These names hold no level, so all levels of a tower share one handle and one gun, which
    // Raised does not stretch.
    if (look.gun) {
        RegisterOnce(GunHandleMeshName(type), GunHandle(type));
        RegisterOnce(GunMeshName(type), Gun(type));
    }
    return names;
}

BuildingLooks::Look BuildingLooks::RegisterCastle(Torvane::Race race) {
    if (race == Torvane::Race::None) throw std::invalid_argument("BuildingLooks::RegisterCastle: race is None");
    const std::string body = CastleMeshName(race);
    Look names{body, TeamMeshName(body)};
    LookParts::RegisterSplit(names.body, names.team, Castle(race));
    return names;
}

void BuildingLooks::RegisterAll() {
    RegisterShared();
    // New rows and levels are picked up from the table, whereas a new race needs its own
    // RegisterCastle line below.
    for (const TypeLook& look : kLooks)
        for (int level = 1; level <= look.maxLevel; ++level) Register(look.type, level);
    RegisterCastle(Torvane::Race::Kingdom);
    RegisterCastle(Torvane::Race::Immortals);
}

}  // namespace Torvane::Content
