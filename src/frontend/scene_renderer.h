#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl.h"
#include "frontend/render_stats.h"

namespace Torvane::Engine {
class Camera;
class ProceduralMesh;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Frontend {

class GlProgram;

/// Draws the 3D world from the scene graph: every enabled MeshRenderer (with its object's
/// MeshFilter) and SkinnedMeshRenderer on an active object, lit by one directional light and
/// tinted by the material's "_Color" (alpha below 1 draws see-through, behind the solid
/// world, back to front); "Outlined/Custom" adds an outline hull ("_OutlineColor", default
/// gold). Meshes are batched per mesh and drawn instanced. Objects on the team layers get a
/// flat blob shadow on the ground (y = 0); projectors throw a disc decal on the ground
/// (textures named like "shadow" a dark one, others a ring in the material colour);
/// particle systems show as camera-facing billboards. Needs a current OpenGL 3.3 context.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears the frame and draws the world as `camera` sees it (just the clear without one).
    void Draw(const Engine::Camera* camera, int viewportWidth, int viewportHeight, RenderStats& stats);

    /// World matrix of a transform (parent chain composed).
    static glm::mat4 WorldMatrix(const Engine::Transform& transform);

    /// Meshes uploaded so far.
    std::size_t meshCount() const { return meshes_.size(); }

private:
    struct GpuMesh {
        const Engine::ProceduralMesh* source = nullptr;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        float footprint = 0.5f;  // radius in x-z, for the blob shadow
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct Batch {
        GpuMesh* mesh = nullptr;
        std::vector<Instance> instances;
        std::vector<Instance> outlines;
    };
    struct SeeThrough {
        float depth;
        GpuMesh* mesh;
        Instance instance;
    };
    struct Sprite3D {
        glm::vec3 center;
        float size;
        glm::vec4 color;
        float style;  // 0 particle, 1 blob shadow, 2 ring decal
    };

    GpuMesh* MeshFor(const Engine::ProceduralMesh& mesh);
    void Collect(const Engine::Camera& camera, RenderStats& stats);
    void UploadInstances();
    void DrawInstances(GpuMesh& mesh, std::size_t firstInstance, std::size_t count, RenderStats& stats);
    void DrawSprites(const std::vector<Sprite3D>& sprites, bool onGround, const Engine::Camera& camera,
                     const glm::mat4& viewProj, RenderStats& stats);

    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> spriteProgram_;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> meshes_;
    std::vector<Batch> batches_;                            // draw order: first use this frame
    std::unordered_map<const GpuMesh*, std::size_t> batchOf_;  // lookup only, never iterated
    std::vector<SeeThrough> seeThrough_;
    std::vector<Sprite3D> groundSprites_;
    std::vector<Sprite3D> particles_;
    std::vector<Instance> upload_;
    std::vector<std::pair<std::size_t, std::size_t>> outlineRanges_;  // first instance, count per batch
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, spriteBuffer_ = 0;
    std::size_t spriteCapacity_ = 0;
};

}  // namespace Torvane::Frontend
