/*
 * Sorts the components of the active objects into per-frame lists, copies the mesh instances into
 * one shared buffer and draws everything in a fixed order of passes. Draw runs Collect, then
 * UploadInstances, then solid meshes, outline hulls, ground sprites, see-through meshes and
 * particles. Upload and passes are tied together by a running offset, so both must walk the lists
 * in the same order. Meshes are generated on first use and cached by name, and lists and buffers
 * stay allocated between frames. Shader attribute locations, vertex pointers and struct layouts
 * describe the same bytes and must change together.
 */
#include "frontend/scene_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/projector.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "frontend/gl_program.h"

namespace Torvane::Frontend {

using namespace Torvane::Engine;

namespace {

constexpr float kGroundY = 0.02f;  // decals float a little over the ground plane at y = 0
// In world units: the shader pushes vertices out after the model matrix, so an object scaled by 3
// gets the same outline thickness as one at scale 1.
constexpr float kOutlineWidth = 0.06f;
const glm::vec4 kOutlineColor{1.0f, 0.82f, 0.2f, 1.0f};
const glm::vec4 kShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
const glm::vec3 kClearColor{0.42f, 0.62f, 0.82f};

// Locations 0 to 2 advance per vertex, 3 to 6 (the matrix columns) and 7 per instance. Dividing
// the normal by the squared column lengths before multiplying by m leaves rotation times inverse
// scale: with x scaled by 2, a normal's x is divided by 4, then doubled, so it ends up halved.
// This is exact while the columns are perpendicular. The 1e-12 floor avoids a division by zero
// when an axis is scaled to nothing.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform float uExtrude;
uniform int uFlat;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat3 m = mat3(iModel);
    // Inverse-transpose of rotation times scale, without a matrix inverse per vertex.
    vec3 s2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (aNormal / s2));
    vec4 world = iModel * vec4(aPos, 1.0);
    world.xyz += n * uExtrude;
    vNormal = n;
    vColor = uFlat == 1 ? iColor : aColor * iColor;
    gl_Position = uViewProj * world;
}
)";

// uLightDir must be unit length and point from the surface towards the light. A face turned away
// keeps 0.45 of its colour and one facing the light gets 0.45 + 0.6 = 1.05. The normal is
// normalized again because interpolation between vertices shortens it.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform int uFlat;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uLightDir), 0.0);
    vec3 lit = uFlat == 1 ? vColor.rgb : vColor.rgb * (0.45 + 0.6 * diffuse);
    fragColor = vec4(lit, vColor.a);
}
)";

// Corners run from -1 to 1, so iCenterSize.w is a radius, not a full width. With uGround at 1 the
// quad lies in the x-z plane, otherwise it is spanned by the camera's right and up vectors. Adding
// 0.5 before the cast rounds the float style to the nearest integer.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCenterSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in float iStyle;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform int uGround;
out vec2 vCorner;
out vec4 vColor;
flat out int vStyle;
void main() {
    vec3 offset = uGround == 1 ? vec3(aCorner.x, 0.0, aCorner.y) : uRight * aCorner.x + uUp * aCorner.y;
    vec3 world = iCenterSize.xyz + offset * iCenterSize.w;
    vCorner = aCorner;
    vColor = iColor;
    vStyle = int(iStyle + 0.5);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Cuts the quad down to a disc, then shapes alpha by the distance r from the centre. Style 0 fades
// from r = 0.5 and style 1 from 0.65. Other values give a ring, full between 0.82 and 0.93, over a
// fill that does not drop below 0.3.
constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
flat in int vStyle;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float a;
    if (vStyle == 0) a = 1.0 - smoothstep(0.5, 1.0, r);
    else if (vStyle == 1) a = 1.0 - smoothstep(0.65, 1.0, r);
    else a = max(0.3, smoothstep(0.72, 0.82, r) * (1.0 - smoothstep(0.93, 1.0, r)));
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

glm::vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

bool IsTeamLayer(int layer) { return layer == 11 || layer == 12; }

// The casts matter because std::tolower is undefined for negative char values, which bytes outside
// ASCII can have.
bool ContainsNoCase(std::string_view text, std::string_view word) {
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// Writes into the bound vertex array and takes its data from the bound GL_ARRAY_BUFFER, so both
// must be bound first. The stride is 64 + 16 = 80 bytes and has to equal sizeof(Instance).
// Instance 3, for example, starts at byte 240 with its colour at 304.
void SetInstancePointers(std::size_t offsetBytes) {
    constexpr GLsizei stride = sizeof(glm::mat4) + sizeof(glm::vec4);
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetBytes + i * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetBytes + sizeof(glm::mat4)));
}

}  // namespace

// Scale is applied first, then rotation, then translation, and the parent's matrix goes on the
// left. A child at local x = 3 under an unrotated parent at x = 10 with scale 2 lands at 10 + 2 *
// 3 = 16. The whole parent chain is walked on each call.
glm::mat4 SceneRenderer::WorldMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition().glm()) * glm::mat4_cast(t.localRotation().glm()) *
                      glm::scale(glm::mat4(1.0f), t.localScale().glm());
    return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

SceneRenderer::SceneRenderer() {
    meshProgram_ = std::make_unique<GlProgram>("mesh", kMeshVertex, kMeshFragment);
    spriteProgram_ = std::make_unique<GlProgram>("billboard", kSpriteVertex, kSpriteFragment);
    glGenBuffers(1, &instanceBuffer_);

    // Two triangles covering the square from -1 to 1; DrawSprites draws these 6 vertices once per
    // sprite.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &spriteBuffer_);
    // The vertex array remembers this buffer in attributes 1 to 3, so DrawSprites can give the
    // buffer new storage without setting the pointers again.
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    constexpr GLsizei stride = sizeof(Sprite3D);
    glEnableVertexAttribArray(1);
    // Reads four floats starting at center, which takes in size as the w component. The two fields
    // must stay next to each other in Sprite3D.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite3D, center)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite3D, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Sprite3D, style)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

// GpuMesh has no destructor of its own, so its OpenGL objects are deleted here, while the context
// is still current. The programs go afterwards with their unique_ptr members.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vbo);
        glDeleteBuffers(1, &mesh->ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &spriteBuffer_);
}

// Returns the uploaded copy of a mesh, building it when the name is new or now belongs to another
// object. The source address alone decides, so a change to the same object's data does not cause
// an upload. The GpuMesh stays at one address for the renderer's lifetime, which lets batches_ and
// batchOf_ hold plain pointers to it across frames.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const ProceduralMesh& source) {
    std::unique_ptr<GpuMesh>& slot = meshes_[source.name()];
    // A registry reload may put another mesh under the same name.
    if (slot && slot->source == &source) return slot.get();
    // A replaced mesh keeps its GpuMesh and OpenGL names; just the buffer contents below are
    // renewed.
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    GpuMesh& gpu = *slot;
    gpu.source = &source;
    const MeshData data = source.Generate();
    struct Vertex {
        float position[3];
        float normal[3];
        float color[4];
    };
    std::vector<Vertex> vertices(data.vertexCount());
    float footprint = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 p = data.positions[i], n = data.normals[i];
        const Color c = data.colors[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}};
        // Largest distance from the mesh's own y axis: a vertex at x = 3, z = 4 gives 5, whatever
        // its height.
        footprint = std::max(footprint, std::sqrt(p.x * p.x + p.z * p.z));
    }
    // A mesh with no vertices, or with all of them on the y axis, falls back to 0.5.
    gpu.footprint = footprint > 0 ? footprint : 0.5f;
    gpu.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so this must come after
    // glBindVertexArray. Drawing then needs no index buffer binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    // Attributes 3 to 7 come from the instance buffer shared by all meshes, and a divisor of 1
    // moves them on once per instance instead of once per vertex.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 3; i <= 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    // Offset 0 is just a start value; DrawInstances sets the pointers again for each range it
    // draws.
    SetInstancePointers(0);
    glBindVertexArray(0);
    return &gpu;
}

// Fills the lists that the passes of Draw consume. Batches are emptied but not removed, so a mesh
// shown last frame keeps its place, its allocated memory and a valid index in batchOf_.
void SceneRenderer::Collect(const Camera& camera, RenderStats& stats) {
    for (Batch& b : batches_) {
        b.instances.clear();
        b.outlines.clear();
    }
    seeThrough_.clear();
    groundSprites_.clear();
    particles_.clear();
    const glm::vec3 cameraPos = camera.transform().position().glm();

    for (GameObject* go : World::Objects()) {
        if (!go || !go->activeInHierarchy()) continue;
        bool hasMatrix = false;
        glm::mat4 model(1.0f);
        // Computes the world matrix on first use and keeps it for the object's other components,
        // so objects with nothing to draw do not pay for the walk up their parents.
        const auto matrix = [&]() -> const glm::mat4& {
            if (!hasMatrix) model = WorldMatrix(go->transform()), hasMatrix = true;
            return model;
        };
        for (const auto& component : go->components()) {
            Component* c = component.get();
            const ProceduralMesh* mesh = nullptr;
            const Renderer* renderer = nullptr;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                if (!mr->isActiveAndEnabled()) continue;
                const MeshFilter* filter = go->GetComponent<MeshFilter>();
                mesh = filter ? filter->sharedMesh() : nullptr;
                renderer = mr;
            } else if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(c)) {
                if (!smr->isActiveAndEnabled()) continue;
                mesh = smr->sharedMesh();
                renderer = smr;
            } else if (auto* projector = dynamic_cast<Projector*>(c)) {
                if (!projector->isActiveAndEnabled()) continue;
                const glm::vec3 p = go->transform().position().glm();
                const glm::vec3 f = glm::normalize(go->transform().forward().glm());
                // The -0.05 limit is about 3 degrees below the horizontal. Flatter rays would land
                // very far away, and f.y = 0 would divide by zero in the next step.
                if (f.y > -0.05f || p.y <= kGroundY) continue;  // throws nothing onto the ground
                // Length along the ray to the decal plane: from 10 units above it, f.y = -0.5
                // gives -10 / -0.5 = 20.
                const float distance = (kGroundY - p.y) / f.y;
                const glm::vec3 hit = p + f * distance;
                // In perspective the radius grows with distance: 20 units at a 90 degree field of
                // view give 20 * tan(45) = 20. The decal stays a circle even when the projector is
                // tilted.
                const float radius = projector->orthographic
                                         ? projector->orthographicSize
                                         : distance * std::tan(glm::radians(projector->fieldOfView()) * 0.5f);
                const bool shadow = ContainsNoCase(projector->material().GetTexture("_ShadowTex"), "shadow");
                const glm::vec4 color = shadow ? kShadowColor : ToVec4(projector->material().color());
                groundSprites_.push_back({{hit.x, kGroundY, hit.z}, radius, color, shadow ? 1.0f : 2.0f});
                continue;
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                if (!ps->isActiveAndEnabled() || ps->particles().empty()) continue;
                const bool local = ps->simulationSpace == ParticleSystemSimulationSpace::Local;
                for (const Particle& p : ps->particles()) {
                    glm::vec3 at = p.position.glm();
                    // Local particles follow the object's matrix, but just their position does;
                    // the size below is not scaled with it.
                    if (local) at = glm::vec3(matrix() * glm::vec4(at, 1.0f));
                    glm::vec4 color = ToVec4(p.color);
                    // Fades in a straight line over the particle's life: age 1.5 of 2 leaves a
                    // quarter of the alpha. A lifetime of 0 or less skips the fade and with it the
                    // division.
                    if (p.lifetime > 0) color.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
                    // Halved because the particle's size is a full width while the sprite shader
                    // expects a radius.
                    particles_.push_back({at, p.size * 0.5f, color, 0.0f});
                }
                continue;
            } else {
                continue;
            }
            if (!mesh) continue;
            GpuMesh* gpu = MeshFor(*mesh);
            if (gpu->indexCount == 0) continue;
            const Material& material = renderer->material();
            const Instance instance{matrix(), ToVec4(material.color())};
            ++stats.renderers;
            // Slightly below 1, so rounding in the alpha does not push a solid object into the
            // sorted pass. Outlines are added in the solid branch alone, so see-through objects
            // get none.
            if (instance.color.a < 0.999f) {
                // Distance from the camera to the object's origin. Sorting is therefore per
                // object, not per triangle.
                const float depth = glm::length(glm::vec3(instance.model[3]) - cameraPos);
                seeThrough_.push_back({depth, gpu, instance});
            } else {
                // A new mesh gets the index that the push_back on batches_ is about to fill; the
                // map and the list must grow together.
                auto [it, added] = batchOf_.try_emplace(gpu, batches_.size());
                if (added) batches_.push_back({gpu, {}, {}});
                Batch& batch = batches_[it->second];
                batch.instances.push_back(instance);
                if (material.shader() == "Outlined/Custom") {
                    const auto outline = material.FindColor("_OutlineColor");
                    batch.outlines.push_back({instance.model, outline ? ToVec4(*outline) : kOutlineColor});
                }
            }
            const Transform* parent = go->transform().parent();
            // Skips an object whose parent is on the same team layer, so the parts of one figure
            // do not stack several discs into a darker patch.
            if (IsTeamLayer(go->layer()) && (!parent || parent->gameObject().layer() != go->layer())) {
                const glm::mat4& m = instance.model;
                // Takes the wider of the x and z scales: footprint 0.5 with scales 2 and 3 gives a
                // radius of 0.5 * 3 * 1.1 = 1.65.
                const float scale = std::max(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])));
                groundSprites_.push_back({{m[3].x, kGroundY, m[3].z}, gpu->footprint * scale * 1.1f, kShadowColor, 1.0f});
            }
        }
    }
    // Must be done before UploadInstances, which copies the instances in this order; Draw then
    // steps through both with the same offset.
    std::sort(seeThrough_.begin(), seeThrough_.end(),
              [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
}

// Lays out each batch's instances followed by its outlines, then the see-through instances. With
// batch A holding 3 and 1 and batch B holding 2 and 0, A takes slots 0 to 2, its outline 3, B 4
// and 5, and see-through starts at 6.
void SceneRenderer::UploadInstances() {
    upload_.clear();
    for (const Batch& b : batches_) {
        upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
        upload_.insert(upload_.end(), b.outlines.begin(), b.outlines.end());
    }
    for (const SeeThrough& s : seeThrough_) upload_.push_back(s.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = upload_.size() * sizeof(Instance);
    if (upload_.size() > instanceCapacity_) {
        // Counted in instances, not bytes. Doubling keeps a growing scene from reallocating each
        // frame: 300 instances reserve room for 600.
        instanceCapacity_ = std::max<std::size_t>(upload_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

// Draws the range of the shared buffer that starts at instance first, so UploadInstances must have
// run this frame. The start is chosen by moving the attribute pointers, as OpenGL 3.3 has no base
// instance in its draw calls.
void SceneRenderer::DrawInstances(GpuMesh& mesh, std::size_t first, std::size_t count, RenderStats& stats) {
    if (count == 0) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    SetInstancePointers(first * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats.drawCalls;
}

// Draws the whole list in one call, blended in list order. It leaves the sprite program bound, so
// mesh drawing afterwards has to call Use again, and it relies on the caller for blend, depth and
// cull state.
void SceneRenderer::DrawSprites(const std::vector<Sprite3D>& sprites, bool onGround, const Camera& camera,
                                const glm::mat4& viewProj, RenderStats& stats) {
    if (sprites.empty()) return;
    spriteProgram_->Use();
    glUniformMatrix4fv(spriteProgram_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 right = camera.transform().right().glm(), up = camera.transform().up().glm();
    glUniform3fv(spriteProgram_->Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(spriteProgram_->Uniform("uUp"), 1, glm::value_ptr(up));
    glUniform1i(spriteProgram_->Uniform("uGround"), onGround ? 1 : 0);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    if (sprites.size() > spriteCapacity_) {
        spriteCapacity_ = sprites.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity_ * sizeof(Sprite3D)), nullptr, GL_STREAM_DRAW);
    } else {
        // The ground and particle passes share this buffer within a frame. Fresh storage lets the
        // second upload proceed while the first draw may still be reading the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity_ * sizeof(Sprite3D)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sprites.size() * sizeof(Sprite3D)), sprites.data());
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    ++stats.drawCalls;
}

void SceneRenderer::Draw(const Camera* camera, int width, int height, RenderStats& stats) {
    glViewport(0, 0, width, height);
    glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, 1.0f);
    // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;

    Collect(*camera, stats);
    UploadInstances();
    const glm::mat4 view = camera->worldToCameraMatrix();
    const glm::mat4 viewProj = camera->projectionMatrix() * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    // The view mirrors z (our forward is +z), which turns the meshes' winding around on screen.
    glFrontFace(glm::determinant(view) < 0 ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    meshProgram_->Use();
    glUniformMatrix4fv(meshProgram_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    // Points towards the light, mostly upwards, so top faces come out brightest. It is normalized
    // here because the shader does not do it.
    const glm::vec3 light = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.45f));
    glUniform3fv(meshProgram_->Uniform("uLightDir"), 1, glm::value_ptr(light));
    const GLint extrude = meshProgram_->Uniform("uExtrude");
    const GLint flat = meshProgram_->Uniform("uFlat");
    glUniform1f(extrude, 0.0f);
    glUniform1i(flat, 0);

    std::size_t offset = 0;
    // One entry per batch, even for a batch without outlines, so that index i fits both lists in
    // the hull pass below.
    outlineRanges_.clear();
    for (Batch& b : batches_) {
        DrawInstances(*b.mesh, offset, b.instances.size(), stats);
        offset += b.instances.size();
        outlineRanges_.emplace_back(offset, b.outlines.size());
        offset += b.outlines.size();
    }
    // Outline hulls: the back faces of a slightly inflated copy show around the silhouette.
    glCullFace(GL_FRONT);
    glUniform1f(extrude, kOutlineWidth);
    // Flat mode uses the instance colour alone, without vertex colours or light, so the hull is
    // one even colour.
    glUniform1i(flat, 1);
    for (std::size_t i = 0; i < batches_.size(); ++i)
        DrawInstances(*batches_[i].mesh, outlineRanges_[i].first, outlineRanges_[i].second, stats);
    glCullFace(GL_BACK);
    // Uniform values stay with the program, and the see-through meshes use the same one later;
    // without this reset they would be drawn inflated and unlit.
    glUniform1f(extrude, 0.0f);
    glUniform1i(flat, 0);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: 0.35 blended over 1 gives
    // 0.35 + 1 * 0.65 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by solid ones, but with depth writes off they do not hide
    // each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    stats.decals += static_cast<int>(groundSprites_.size());
    // Comes before the see-through meshes so that those blend over the decals on the ground.
    DrawSprites(groundSprites_, true, *camera, viewProj, stats);

    // DrawSprites may have switched programs. The view matrix and light set earlier are still
    // stored in this one.
    meshProgram_->Use();
    glEnable(GL_CULL_FACE);
    // Neighbours in the back-to-front order that share a mesh (a crowd's shadow discs) go in
    // one instanced draw: instances are drawn in order, so the blending stays the same.
    for (std::size_t i = 0; i < seeThrough_.size();) {
        // For meshes in the order A A B A this makes draws of 2, 1 and 1 instances. The offset
        // already stands at the first see-through instance after the batch loop.
        std::size_t end = i + 1;
        while (end < seeThrough_.size() && seeThrough_[end].mesh == seeThrough_[i].mesh) ++end;
        DrawInstances(*seeThrough_[i].mesh, offset, end - i, stats);
        offset += end - i;
        i = end;
    }
    glDisable(GL_CULL_FACE);

    stats.particles += static_cast<int>(particles_.size());
    DrawSprites(particles_, false, *camera, viewProj, stats);

    // On return depth writes are on, while the depth test and culling are off and blending is
    // still enabled, which is the state the next drawing code inherits.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // Drop batches of meshes nobody drew, so the list tracks what the scene shows.
    std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
    // Erasing shifts the later batches down, so the old indices would send instances to the wrong
    // mesh in the next Collect.
    batchOf_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) batchOf_[batches_[i].mesh] = i;
}

}  // namespace Torvane::Frontend
