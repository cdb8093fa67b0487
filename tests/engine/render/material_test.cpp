/*
 * Checks that renderers keep separate copies of a material, that unset properties read as fixed
 * defaults, and how refused values are handled. Bad input here does not throw: it is logged, and
 * the object keeps a usable value, so these tests read both the captured log and the state left
 * behind.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/projector.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, EachRendererTintsOnlyItsOwnCopy) {
    Material castle("Standard", "KingdomCastle");
    castle.SetColor(Color{0.2f, 0.3f, 0.9f});
    auto& a = World::CreateGameObject("A").AddComponent<MeshRenderer>(castle);
    auto& b = World::CreateGameObject("B").AddComponent<MeshRenderer>(castle);
    // Set by property name but read back through color(), so this also shows that both reach the
    // same value.
    a.material().SetColor("_Color", Color{0, 1, 0, 0.5f});
    EXPECT_EQ(b.material().color(), (Color{0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(castle.color(), (Color{0.2f, 0.3f, 0.9f}));
    EXPECT_EQ(a.material().color(), (Color{0, 1, 0, 0.5f}));
}

TEST_F(MaterialTest, ShaderSwapsByNameAndEmptyNamesAreRefused) {
    auto& r = World::CreateGameObject("Knight").AddComponent<SkinnedMeshRenderer>("Capsule");
    EXPECT_EQ(r.material().shader(), "Standard");
    r.material().SetShader("Outlined/Custom");
    EXPECT_EQ(r.material().shader(), "Outlined/Custom");
    LogCapture log;
    r.material().SetShader("");
    EXPECT_EQ(r.material().shader(), "Outlined/Custom");
    EXPECT_TRUE(log.HasError("shader name is empty"));
    // An unknown mesh is reported through the return value, and the current mesh stays.
    EXPECT_FALSE(r.SetMesh("NoSuchMesh"));
    EXPECT_EQ(r.meshName(), "Capsule");
}

TEST_F(MaterialTest, UnsetPropertiesReadAsTheirDocumentedNone) {
    Material m;
    EXPECT_EQ(m.GetColor("_Color"), Color::white());
    // Tells an unset colour from one set to white, which GetColor cannot do.
    EXPECT_FALSE(m.FindColor("_Color").has_value());
    EXPECT_FLOAT_EQ(m.GetFloat("_StencilComp"), 0.0f);
    EXPECT_EQ(m.GetTexture("_ShadowTex"), "");
    m.SetTexture("_ShadowTex", "ArrowsPointer");
    m.SetFloat("_StencilComp", 6.0f);
    EXPECT_EQ(m.GetTexture("_ShadowTex"), "ArrowsPointer");
    EXPECT_FLOAT_EQ(m.GetFloat("_StencilComp"), 6.0f);
    EXPECT_TRUE(m.HasProperty("_ShadowTex"));
    // Reading the colour above must not have created the property.
    EXPECT_FALSE(m.HasProperty("_Color"));
}

TEST_F(MaterialTest, ProjectorFieldOfViewStaysAProjection) {
    auto& p = World::CreateGameObject("SpellPointer").AddComponent<Projector>();
    p.material().SetTexture("_ShadowTex", "FireballPointer");
    p.SetFieldOfView(40.0f);
    EXPECT_FLOAT_EQ(p.fieldOfView(), 40.0f);
    LogCapture log;
    p.SetFieldOfView(400.0f);
    // Too large a value is limited rather than ignored: 400 gives the maximum, not the earlier 40.
    EXPECT_FLOAT_EQ(p.fieldOfView(), Projector::kMaxFieldOfView);
    p.SetFieldOfView(std::nanf(""));
    EXPECT_FLOAT_EQ(p.fieldOfView(), Projector::kMaxFieldOfView);
    // One error each for 400 and NaN; the valid 40 was set before the capture began.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.HasError("Projector on 'SpellPointer'"));
}

}  // namespace
