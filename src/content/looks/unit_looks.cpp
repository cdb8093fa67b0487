/*
 * Builds each unit figure as a list of primitive parts and registers it as a body mesh and a team
 * mesh. Register checks the level, derives both names and, when either mesh is missing, finds the
 * kind's builder through LookOf, runs it, passes the parts through Scaled and hands them to
 * RegisterSplit, which sorts them by colour. The builders return fresh lists and share no state;
 * what persists is the ProceduralMesh registry, keyed by name. Figures face +z, with x running
 * from side to side.
 */
#include "content/looks/unit_looks.h"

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

using Config::UnitKind;
using Engine::Color;
using Engine::MeshPart;
using Engine::ProceduralMesh;
using Engine::Vector3;
using LookParts::Add;
using LookParts::kNone;
using LookParts::kTeam;
using LookParts::Parts;
using LookParts::Rot;

// None of these colours may equal kTeam's white: RegisterSplit tells team parts by colour alone,
// so a white part would land in the team mesh and be tinted with it.
constexpr Color kSteel{0.72f, 0.74f, 0.78f, 1.0f};
constexpr Color kDark{0.22f, 0.2f, 0.25f, 1.0f};
constexpr Color kSkin{0.93f, 0.76f, 0.62f, 1.0f};
constexpr Color kBone{0.9f, 0.88f, 0.78f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.25f, 1.0f};
constexpr Color kWood{0.5f, 0.34f, 0.18f, 1.0f};
constexpr Color kFeather{0.92f, 0.9f, 0.84f, 1.0f};
constexpr Color kFur{0.7f, 0.52f, 0.3f, 1.0f};
constexpr Color kSpirit{0.7f, 0.85f, 0.95f, 0.85f};
constexpr Color kHair{0.55f, 0.22f, 0.12f, 1.0f};
constexpr Color kEmber{0.95f, 0.45f, 0.15f, 1.0f};

// Rank markings shared by every kind: shoulder plates from level 2, a gold crown from level
// 3, a cape from level 4 and a taller crown with a plume at level 5, all sized to the figure.
void AddRank(Parts& parts, int level, float headY, float width) {
    // The tests add up instead of excluding one another, so level 5 has plates, crown, cape and
    // plume. Heights hang from headY: at 1.78 the plates sit at 1.23 and the crown at 2.06.
    if (level >= 2) {
        Add(parts, "Sphere", {-width, headY - 0.55f, 0}, {0.32f, 0.22f, 0.32f}, kGold);
        Add(parts, "Sphere", {width, headY - 0.55f, 0}, {0.32f, 0.22f, 0.32f}, kGold);
    }
    if (level >= 3) {
        const float crown = level >= 5 ? 0.34f : 0.2f;
        Add(parts, "Cylinder", {0, headY + 0.28f, 0}, {0.36f, crown, 0.36f}, kGold);
    }
    // Painted kTeam, so the cape and the plume go into the team mesh while the gold trim stays in
    // the body.
    if (level >= 4) Add(parts, "Box", {0, headY - 1.0f, -0.32f}, {width * 1.6f, 1.2f, 0.06f}, kTeam, Rot(8, 0, 0));
    if (level >= 5) Add(parts, "Cone", {0, headY + 0.62f, -0.05f}, {0.14f, 0.4f, 0.14f}, kTeam, Rot(-15, 0, 0));
}

Parts Knight(int level) {
    Parts p;
    Add(p, "Capsule", {0, 0.95f, 0}, {0.7f, 0.48f, 0.6f}, kTeam);           // tabard over the body
    Add(p, "Box", {0, 1.2f, 0.02f}, {0.62f, 0.5f, 0.55f}, kSteel);          // breastplate
    Add(p, "Sphere", {0, 1.78f, 0}, {0.46f, 0.46f, 0.46f}, kSteel);         // helmet
    Add(p, "Box", {0, 1.76f, 0.2f}, {0.3f, 0.06f, 0.1f}, kDark);            // visor slit
    Add(p, "Box", {0.42f, 1.05f, 0.35f}, {0.09f, 1.1f, 0.09f}, kSteel, Rot(20, 0, 0));  // sword
    Add(p, "Box", {0.42f, 0.6f, 0.22f}, {0.3f, 0.06f, 0.08f}, kGold);       // hilt
    Add(p, "Box", {-0.44f, 1.0f, 0.12f}, {0.08f, 0.7f, 0.55f}, kTeam);      // shield
    Add(p, "Sphere", {-0.49f, 1.0f, 0.12f}, {0.06f, 0.2f, 0.2f}, kGold);    // boss
    // 1.78 is the helmet's centre and 0.4 the distance of each shoulder plate from the middle; if
    // the helmet moves, this height must move with it or the crown comes away from the head.
    AddRank(p, level, 1.78f, 0.4f);
    return p;
}

// Up to level 3 the loincloth is the skeleton's whole team mesh; from level 4 the shield and the
// cape from AddRank join it.
Parts Skeleton(int level) {
    Parts p;
    const bool king = level >= 4;
    Add(p, "Cylinder", {0, 0.45f, 0}, {0.12f, 0.9f, 0.12f}, kBone);         // legs
    Add(p, "Box", {0, 1.15f, 0}, {0.5f, 0.55f, 0.3f}, kBone);               // ribcage
    Add(p, "Box", {0, 1.15f, 0.16f}, {0.4f, 0.08f, 0.02f}, kDark);
    Add(p, "Box", {0, 0.98f, 0.16f}, {0.36f, 0.06f, 0.02f}, kDark);
    Add(p, "Box", {0, 0.86f, 0}, {0.56f, 0.2f, 0.34f}, kTeam);              // loincloth
    Add(p, "Sphere", {0, 1.72f, 0}, {0.42f, 0.46f, 0.42f}, kBone);          // skull
    Add(p, "Sphere", {-0.09f, 1.76f, 0.18f}, {0.1f, 0.1f, 0.06f}, kDark);
    Add(p, "Sphere", {0.09f, 1.76f, 0.18f}, {0.1f, 0.1f, 0.06f}, kDark);
    Add(p, "Box", {0.36f, 1.0f, 0.3f}, {0.07f, 0.9f, 0.07f}, kSteel, Rot(25, 0, 0));  // rusty blade
    if (king) Add(p, "Box", {-0.38f, 1.0f, 0.1f}, {0.07f, 0.75f, 0.6f}, kTeam);      // the king's shield
    AddRank(p, level, 1.72f, 0.34f);
    return p;
}

// Modelled around the middle of the body instead of from the ground up: the talons are centred at
// y -0.5, so the height above ground has to come from where the mesh is placed. Its trim comes
// from the level tests at the end, not from AddRank.
Parts Gryphon(int level) {
    Parts p;
    // The quarter turn about x lays the capsule's y axis along z.
    Add(p, "Capsule", {0, 0, 0}, {0.7f, 0.6f, 0.7f}, kFur, Rot(90, 0, 0));   // body along z
    // The wings mirror each other, so the x offset and the roll about z both change sign; with
    // equal rolls they would tilt the same way.
    Add(p, "Box", {-0.9f, 0.2f, -0.1f}, {1.4f, 0.08f, 0.7f}, kTeam, Rot(0, 0, 18));   // wings
    Add(p, "Box", {0.9f, 0.2f, -0.1f}, {1.4f, 0.08f, 0.7f}, kTeam, Rot(0, 0, -18));
    Add(p, "Sphere", {0, 0.35f, 0.75f}, {0.5f, 0.5f, 0.5f}, kFeather);       // eagle head
    Add(p, "Cone", {0, 0.3f, 1.08f}, {0.16f, 0.3f, 0.16f}, kGold, Rot(90, 0, 0));     // beak
    // At -90 degrees the cone would point straight back; the further 10 tip it slightly downwards.
    Add(p, "Cone", {0, 0.05f, -0.95f}, {0.25f, 0.6f, 0.25f}, kFur, Rot(-100, 0, 0));  // tail
    Add(p, "Cylinder", {-0.2f, -0.5f, 0.3f}, {0.1f, 0.5f, 0.1f}, kGold);     // talons
    Add(p, "Cylinder", {0.2f, -0.5f, 0.3f}, {0.1f, 0.5f, 0.1f}, kGold);
    if (level >= 2) Add(p, "Box", {0, 0.38f, 0}, {0.5f, 0.1f, 0.6f}, kSteel);          // saddle armour
    if (level >= 3) Add(p, "Cone", {0, 0.72f, 0.7f}, {0.22f, 0.3f, 0.22f}, kGold);     // crest
    return p;
}

// The robe is the angel's only team part at any level; the wings keep their feather colour.
// Without the robe the team mesh would have no parts.
Parts Angel(int level) {
    Parts p;
    Add(p, "Cone", {0, 0.8f, 0}, {0.85f, 1.6f, 0.85f}, kTeam);               // robe
    Add(p, "Sphere", {0, 1.75f, 0}, {0.4f, 0.4f, 0.4f}, kSkin);
    Add(p, "Cylinder", {0, 2.12f, 0}, {0.42f, 0.03f, 0.42f}, kGold);         // halo
    Add(p, "Box", {-0.55f, 1.35f, -0.3f}, {0.9f, 0.9f, 0.06f}, kFeather, Rot(0, 25, 25));  // wings
    Add(p, "Box", {0.55f, 1.35f, -0.3f}, {0.9f, 0.9f, 0.06f}, kFeather, Rot(0, -25, -25));
    Add(p, "Cylinder", {0.38f, 1.1f, 0.2f}, {0.05f, 1.2f, 0.05f}, kGold);    // staff
    Add(p, "Sphere", {0.38f, 1.75f, 0.2f}, {0.16f, 0.16f, 0.16f}, kSpirit);
    if (level >= 2) Add(p, "Box", {0, 1.15f, 0.2f}, {0.5f, 0.08f, 0.1f}, kGold);      // belt
    if (level >= 3) {
        Add(p, "Box", {-0.8f, 1.6f, -0.32f}, {0.6f, 0.6f, 0.05f}, kFeather, Rot(0, 20, 45));  // second pair
        Add(p, "Box", {0.8f, 1.6f, -0.32f}, {0.6f, 0.6f, 0.05f}, kFeather, Rot(0, -20, -45));
    }
    return p;
}

// At level 1 the sash alone shows the side; level 2 adds the peaked hood to the team mesh and the
// bone pauldrons to the body.
Parts Death(int level) {
    Parts p;
    Add(p, "Cone", {0, 0.85f, 0}, {0.9f, 1.7f, 0.9f}, kDark);                // robe
    Add(p, "Sphere", {0, 1.72f, 0}, {0.5f, 0.55f, 0.5f}, kDark);             // hood
    Add(p, "Sphere", {0, 1.7f, 0.12f}, {0.3f, 0.34f, 0.3f}, kBone);          // skull in the hood
    Add(p, "Box", {0, 1.25f, 0.05f}, {0.7f, 0.12f, 0.62f}, kTeam);           // sash
    Add(p, "Cylinder", {0.5f, 1.2f, 0.2f}, {0.07f, 2.4f, 0.07f}, kWood);     // scythe shaft
    Add(p, "Box", {0.35f, 2.35f, 0.35f}, {0.06f, 0.18f, 0.8f}, kSteel, Rot(0, 0, 0));  // blade
    if (level >= 2) {
        Add(p, "Sphere", {-0.36f, 1.4f, 0}, {0.3f, 0.2f, 0.3f}, kBone);       // bone pauldrons
        Add(p, "Sphere", {0.36f, 1.4f, 0}, {0.3f, 0.2f, 0.3f}, kBone);
        Add(p, "Cone", {0, 2.1f, -0.05f}, {0.3f, 0.35f, 0.3f}, kTeam);       // peaked hood
    }
    return p;
}

Parts Ghost(int level) {
    Parts p;
    // Half a turn about x stands the cone on its point, the reverse of the robes of Angel and
    // Death.
    Add(p, "Cone", {0, 0.9f, 0}, {0.8f, 1.4f, 0.8f}, kSpirit, Rot(180, 0, 0));  // tail that fades downwards
    Add(p, "Sphere", {0, 1.65f, 0}, {0.62f, 0.6f, 0.62f}, kSpirit);
    Add(p, "Sphere", {-0.12f, 1.7f, 0.26f}, {0.12f, 0.16f, 0.06f}, kDark);
    Add(p, "Sphere", {0.12f, 1.7f, 0.26f}, {0.12f, 0.16f, 0.06f}, kDark);
    Add(p, "Box", {0, 1.35f, 0}, {0.55f, 0.14f, 0.55f}, kTeam);              // shroud band
    Add(p, "Sphere", {0.45f, 1.25f, 0.3f}, {0.26f, 0.26f, 0.26f}, kTeam);    // spell orb
    if (level >= 2) Add(p, "Cylinder", {0, 2.02f, 0}, {0.5f, 0.06f, 0.5f}, kSpirit);  // ring of mist
    if (level >= 3) Add(p, "Cone", {0, 2.15f, 0}, {0.34f, 0.4f, 0.34f}, kTeam);       // wizard cap
    return p;
}

Parts AxeGirl(int level) {
    Parts p;
    Add(p, "Capsule", {0, 0.9f, 0}, {0.56f, 0.45f, 0.5f}, kTeam);            // tunic
    Add(p, "Sphere", {0, 1.68f, 0}, {0.38f, 0.4f, 0.38f}, kSkin);
    Add(p, "Cone", {0, 1.55f, -0.18f}, {0.36f, 0.8f, 0.26f}, kHair, Rot(-15, 0, 0));   // braid
    Add(p, "Box", {0, 1.0f, 0}, {0.6f, 0.1f, 0.54f}, kWood);                 // belt
    // Multiplying x by -1 and 1 gives the matching pair: handles at -0.38 and 0.38, heads at -0.44
    // and 0.44.
    for (float side : {-1.0f, 1.0f}) {
        Add(p, "Cylinder", {side * 0.38f, 1.05f, 0.25f}, {0.05f, 0.6f, 0.05f}, kWood);   // axe handles
        Add(p, "Box", {side * 0.44f, 1.3f, 0.3f}, {0.1f, 0.22f, 0.26f}, kSteel);         // axe heads
    }
    AddRank(p, level, 1.68f, 0.32f);
    return p;
}

// Centred on the skull at the origin, like the gryphon on its body, with wings level with it and
// the trail below y 0.
Parts FallenSoul(int level) {
    Parts p;
    Add(p, "Sphere", {0, 0, 0}, {0.6f, 0.6f, 0.6f}, kBone);                  // burning skull
    Add(p, "Sphere", {-0.13f, 0.05f, 0.24f}, {0.14f, 0.14f, 0.08f}, kEmber);
    Add(p, "Sphere", {0.13f, 0.05f, 0.24f}, {0.14f, 0.14f, 0.08f}, kEmber);
    Add(p, "Cone", {0, 0.45f, -0.1f}, {0.45f, 0.7f, 0.45f}, kTeam);          // flame crown
    Add(p, "Cone", {-0.25f, 0.35f, -0.1f}, {0.22f, 0.45f, 0.22f}, kEmber, Rot(0, 0, 20));
    Add(p, "Cone", {0.25f, 0.35f, -0.1f}, {0.22f, 0.45f, 0.22f}, kEmber, Rot(0, 0, -20));
    Add(p, "Box", {-0.6f, 0, -0.15f}, {0.7f, 0.05f, 0.35f}, kDark, Rot(0, 0, 15));     // bat wings
    Add(p, "Box", {0.6f, 0, -0.15f}, {0.7f, 0.05f, 0.35f}, kDark, Rot(0, 0, -15));
    if (level >= 2) Add(p, "Cone", {0, -0.45f, -0.2f}, {0.3f, 0.6f, 0.3f}, kTeam, Rot(160, 0, 0));  // trail
    if (level >= 3) {
        Add(p, "Cone", {-0.22f, 0.3f, 0.05f}, {0.08f, 0.3f, 0.08f}, kBone, Rot(0, 0, 25));  // horns
        Add(p, "Cone", {0.22f, 0.3f, 0.05f}, {0.08f, 0.3f, 0.08f}, kBone, Rot(0, 0, -25));
    }
    return p;
}

// The level is ignored, but the parameter must stay for the function to fit KindLook's build
// pointer.
Parts Ballista(int) {
    Parts p;
    Add(p, "Box", {0, 0.55f, 0}, {1.1f, 0.3f, 1.8f}, kWood);                 // carriage
    Add(p, "Box", {0, 0.72f, -0.1f}, {1.12f, 0.06f, 1.2f}, kTeam);           // painted planks
    // The two loops place four wheels, at x -0.62 and 0.62 and z -0.6 and 0.6. The quarter turn
    // about z lays each cylinder's axis along x, as an axle would run.
    for (float side : {-1.0f, 1.0f})
        for (float z : {-0.6f, 0.6f}) Add(p, "Cylinder", {side * 0.62f, 0.35f, z}, {0.7f, 0.12f, 0.7f}, kDark, Rot(0, 0, 90));
    Add(p, "Box", {0, 0.95f, 0.55f}, {2.0f, 0.12f, 0.14f}, kWood, Rot(0, 0, 0));   // bow arms
    Add(p, "Box", {-1.0f, 0.95f, 0.45f}, {0.1f, 0.16f, 0.3f}, kSteel);
    Add(p, "Box", {1.0f, 0.95f, 0.45f}, {0.1f, 0.16f, 0.3f}, kSteel);
    Add(p, "Box", {0, 0.95f, 0.0f}, {0.14f, 0.12f, 1.6f}, kWood);            // stock
    Add(p, "Cylinder", {0, 1.0f, -0.7f}, {0.3f, 0.3f, 0.3f}, kSteel, Rot(0, 0, 90));  // winch
    return p;
}

// Ties a kind to the function that builds its parts; a plain function pointer lets the whole table
// be constexpr.
struct KindLook {
    UnitKind kind;
    int maxLevel;
    Parts (*build)(int level);
};

// The order of the rows is free, since LookOf searches by kind, but a kind without a row makes
// LookOf throw.
constexpr KindLook kLooks[] = {
    {UnitKind::Skeleton, 4, Skeleton}, {UnitKind::Ghost, 3, Ghost},     {UnitKind::Death, 2, Death},
    {UnitKind::Knight, 5, Knight},     {UnitKind::Gryphon, 3, Gryphon}, {UnitKind::Angel, 3, Angel},
    {UnitKind::AxeGirl, 3, AxeGirl},   {UnitKind::FallenSoul, 3, FallenSoul}, {UnitKind::Ballista, 1, Ballista},
};

// The reference points into kLooks, which lives as long as the program, so callers may keep it.
const KindLook& LookOf(UnitKind kind) {
    for (const KindLook& look : kLooks)
        if (look.kind == kind) return look;
    throw std::invalid_argument(fmt::format("UnitLooks: kind {} has no look", static_cast<int>(kind)));
}

// A level's figure is a little taller than the one before.
Parts Scaled(Parts parts, int level) {
    // Each level adds 7 percent of the level 1 size: level 1 gives 1.0, level 3 gives 1.14 and
    // level 5 gives 1.28.
    const float s = 1.0f + 0.07f * static_cast<float>(level - 1);
    for (MeshPart& part : parts) {
        // Position and size take the same factor, so the parts keep their fit and the figure grows
        // away from its origin. A knight's helmet at 1.78 rises to about 2.03 at level 3.
        part.position = part.position * s;
        part.scale = part.scale * s;
    }
    return parts;
}

}  // namespace

// A kind without an enum name falls back to its number, so this never fails for want of a name.
// The level is not checked here; Register does that.
std::string UnitLooks::MeshName(UnitKind kind, int level) {
    auto name = Engine::XmlSerializer::EnumName(kind);
    return fmt::format("Mesh/Unit/{}{}", name ? std::string(*name) : std::to_string(static_cast<int>(kind)), level);
}

UnitLooks::Look UnitLooks::Register(UnitKind kind, int level) {
    if (level < 1 || level > 5) throw std::invalid_argument(fmt::format("UnitLooks::Register: level {} is outside 1..5", level));
    Look names{MeshName(kind, level), TeamMeshName(kind, level)};
    // The parts are built only when a mesh is missing, so repeated calls cost two lookups. An
    // unknown kind throws in LookOf, before anything has been registered.
    if (!ProceduralMesh::Find(names.body) || !ProceduralMesh::Find(names.team))
        LookParts::RegisterSplit(names.body, names.team, Scaled(LookOf(kind).build(level), level));
    return names;
}

void UnitLooks::RegisterShared() {
    // These lists fill MeshPart directly, where rotation comes before scale; Add takes scale and
    // colour first and rotation last.
    LookParts::RegisterOnce(kShadow,
                            {{"Cylinder", {0, 0, 0}, kNone, {1.0f, 0.02f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 1.0f}}});
    // Registered whole, not split, so the white fletching shares a mesh with the shaft and tip.
    // The bolt lies along z, its tip at 0.85 and its fletching at -0.65.
    LookParts::RegisterOnce(kBallistaBolt, {
                                               {"Cylinder", {0, 0, 0}, Rot(90, 0, 0), {0.08f, 1.5f, 0.08f}, kWood},
                                               {"Cone", {0, 0, 0.85f}, Rot(90, 0, 0), {0.16f, 0.25f, 0.16f}, kSteel},
                                               {"Box", {0, 0, -0.65f}, kNone, {0.25f, 0.02f, 0.2f}, kTeam},
                                           });
}

}  // namespace Torvane::Content
