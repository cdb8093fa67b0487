/*
 * Moves walkers over a tiled navmesh with Recast and Detour. A flat field minus static boxes is
 * voxelised into tile cache layers, from which navmesh tiles are rebuilt as cylinders are carved
 * in or out. Bodies sit in a slot table behind generation-checked handles and, while placed, own
 * an agent in the Detour crowd. Each update rebuilds some tiles, asks owners for parameters, plans
 * some queued paths, steps the crowd and writes positions back. Bodies added before a successful
 * Build wait off the mesh until it places them.
 */
#include "engine/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Torvane::Engine {

namespace {

constexpr int kLayersPerTile = 4;       // a flat field has one; room for ramps later
constexpr int kMaxPathPolys = 255;      // the crowd's corridor holds 256
// Upper bound on the nodes of one path search; a search that uses them up ends with a partial
// path.
constexpr int kQueryNodes = 8192;
constexpr int kFirstCrowdCapacity = 64;  // doubled whenever the bodies need more
constexpr int kAvoidanceSlots = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;
constexpr float kObstacleFootDepth = 1.0f;  // carved cylinders start this far below their base
// Horizontal distance a standing body's transform must move before the body is put on the mesh
// anew.
constexpr float kStandingMoveThreshold = 0.01f;
constexpr float kForeignMoveThreshold = 0.001f;  // metres; float noise of the write-back stays below
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The tile cache stores layers uncompressed: a battlefield's layers are small.
struct PassThroughCompressor final : dtTileCacheCompressor {
    // Nothing is encoded, so the output needs no headroom beyond the input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

constexpr unsigned char kGroundArea = 0;
constexpr unsigned short kWalkFlag = 1;

// Runs on the tiles the cache builds and gives their polygons the flag the query filter asks for.
// Without kWalkFlag the filter would reject them, and neither placement nor planning would find
// any ground.
struct GroundMeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kGroundArea;
            polyFlags[i] = kWalkFlag;
        }
    }
};

// Detour objects come from Detour's own allocator, so they go back through the matching dtFree
// function and not through delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct TileCacheDeleter {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Slot of the obstacle table. The generation rises when the slot is freed, so a handle from an
// earlier use no longer matches. The shape is kept here as well as in the tile cache, so that
// Build can carve it into a new mesh.
struct Obstacle {
    std::uint32_t generation = 1;
    bool used = false;
    Vector3 position;
    float radius = 0.0f;
    float height = 0.0f;
    dtObstacleRef ref = 0;  // 0: not in the tile cache (no mesh yet)
};

// Slot of the body table: free, used but off the mesh (crowdIndex is -1), or used and in the
// crowd. destination is the goal as it was asked for and outlives a rebuild; pathEnd is the mesh
// point the current path leads to, which can lie elsewhere.
struct Body {
    std::uint32_t generation = 1;
    bool used = false;
    Ref<INavBody> owner;
    const Component* ownerComponent = nullptr;  // the owner as a component; only while owner lives
    std::string_view kind;  // static text naming the owner's class, for the log
    NavBodyParams params;
    int crowdIndex = -1;
    int gridCells = 0;  // proximity grid cells it covers at most, while in the crowd
    bool placementLogged = false;
    Vector3 pinned;  // standing bodies stay here
    bool hasDestination = false;
    Vector3 destination;
    // Clearing this cancels a waiting plan: the entry stays in planQueue and is skipped when its
    // turn comes.
    bool planQueued = false;
    bool hasPath = false;
    bool truncated = false;  // the path stops short because it was too long; continued near its end
    bool arrived = false;    // at the end of its path; the crowd no longer steers it
    Vector3 pathEnd;
    NavPathStatus status = NavPathStatus::Invalid;
    // While false there is no position to compare with, and moves by others go undetected.
    bool writtenValid = false;
    Vector3 written;  // the owner's transform position as the navigation last left it
};

// Relies on x, y and z lying one after another in Vector3, since Detour reads three floats from
// the pointer.
const float* F(const Vector3& v) { return &v.x; }

// Built only when something is logged: rejoining the crowd happens many times a second.
std::string Label(const Body& b) {
    // The cast gives null when the owner is gone or is no component; the kind alone has to do
    // then.
    if (const auto* c = dynamic_cast<const Component*>(b.owner.Get())) return fmt::format("{} '{}'", b.kind, c->name());
    return std::string(b.kind);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// Returns the first problem found as text, or an empty string when the settings can be used. The
// float tests are written as negated comparisons so that NaN, which compares false with
// everything, is refused as well.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    if (!Finite(s.min) || !Finite(s.max)) return "min and max must be finite";
    if (!(s.max.x > s.min.x) || !(s.max.z > s.min.z)) return "max must lie beyond min in x and z";
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cellSize and cellHeight must be positive";
    if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f) || !(s.agentMaxClimb >= 0.0f))
        return "agentHeight must be positive, agentRadius and agentMaxClimb not negative";
    // A layer is tileSize cells wide, and the tile layer header stores that width in an unsigned
    // char.
    if (s.tileSize < 16 || s.tileSize > 255) return fmt::format("tileSize must be 16..255, got {}", s.tileSize);
    // Detour's obstacle references keep the index in 16 bits.
    if (s.maxObstacles < 1 || s.maxObstacles > 65535)
        return fmt::format("maxObstacles must be 1..65535, got {}", s.maxObstacles);
    if (s.maxAgents < 1) return fmt::format("maxAgents must be positive, got {}", s.maxAgents);
    if (!(s.maxAgentRadius > 0.0f)) return "maxAgentRadius must be positive";
    if (s.maxPathPlansPerFrame < 1 || s.maxTileRebuildsPerFrame < 1)
        return "maxPathPlansPerFrame and maxTileRebuildsPerFrame must be positive";
    if (!(s.placeSearchExtent > 0.0f) || !(s.destinationSearchExtent > 0.0f))
        return "placeSearchExtent and destinationSearchExtent must be positive";
    const float cellsX = (s.max.x - s.min.x) / s.cellSize, cellsZ = (s.max.z - s.min.z) / s.cellSize;
    // Counted in floating point, so a huge field cannot overflow an int before it is refused. The
    // limit is the 14 tile bits used in BuildAll: 16384 / 4 layers allows 4096 tiles, for example
    // a field of 64 by 64.
    const double tiles = std::ceil(cellsX / s.tileSize) * std::ceil(cellsZ / s.tileSize);
    if (tiles * kLayersPerTile > (1 << 14)) return fmt::format("the field needs {} tiles; use larger tiles or cells", tiles);
    return {};
}

// Settings of one avoidance slot. The look-ahead is the one value that differs between slots;
// weights and sampling are the same for all bodies.
dtObstacleAvoidanceParams AvoidanceParams(float horizon) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = horizon;
    p.gridSize = 33;
    // Medium quality: five sectors, two rings, two refinements keep thousands of agents cheap.
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

}  // namespace

struct NavigationWorld::Impl {
    NavMeshBuildSettings settings;
    bool built = false;
    int tilesX = 0;
    int tilesZ = 0;

    // The tile cache keeps pointers to these three helpers. They are declared before it so that
    // they are destroyed after it.
    PassThroughCompressor compressor;
    dtTileCacheAlloc allocator;
    GroundMeshProcess meshProcess;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtTileCache, TileCacheDeleter> tileCache;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int crowdCapacity = 0;
    int placedBodies = 0;  // bodies in the crowd
    int placedCells = 0;   // the proximity grid cells they cover at most
    dtQueryFilter filter;

    std::vector<Obstacle> obstacles;
    // Unused slots, handed out again before the table grows. Slots are not erased singly, because
    // handles refer to them by index.
    std::vector<std::uint32_t> freeObstacles;
    int liveObstacles = 0;
    bool carveChanged = false;  // re-plan paths once the tiles are rebuilt

    std::vector<Body> bodies;
    std::vector<std::uint32_t> freeBodies;
    int liveBodies = 0;
    std::vector<std::uint32_t> planQueue;  // FIFO of body indices, from planHead on
    std::size_t planHead = 0;

    float predictionTime = 2.0f;
    // Index for index the look-ahead held by the crowd's avoidance slots; agents refer to a slot
    // by this number.
    std::vector<float> horizons;  // slot 0 is the prediction time
    long pathsPlanned = 0;

    // Scratch space for Plan, which saves an allocation per path. Its contents mean nothing
    // between calls.
    std::vector<dtPolyRef> pathBuffer = std::vector<dtPolyRef>(kMaxPathPolys);

    Impl() { filter.setIncludeFlags(kWalkFlag); }

    // --- Mesh ---

    void TearDown() {
        // Bodies and obstacles keep their slots, handles and destinations. What is dropped here
        // refers to the old crowd, mesh or tile cache, so a later Build can place and carve them
        // again.
        for (Body& b : bodies) {
            b.crowdIndex = -1;
            b.hasPath = false;
            b.status = NavPathStatus::Invalid;
            b.planQueued = false;
            b.placementLogged = false;
        }
        planQueue.clear();
        planHead = 0;
        for (Obstacle& o : obstacles) o.ref = 0;
        // The crowd and the query hold pointers to the mesh, so they go before it.
        crowd.reset();
        crowdCapacity = 0;
        placedBodies = 0;
        placedCells = 0;
        tileCache.reset();
        query.reset();
        mesh.reset();
        built = false;
        horizons.clear();
    }

    // Voxelises one tile and adds its layers to the tile cache; the navmesh polygons are made
    // later in BuildAll. It works on a window wider than the tile by a border on each side, so
    // that filtering and erosion at the tile's edge see what lies in the neighbouring tile. On
    // failure it names the stage in error, and the layers added so far stay in the tile cache
    // until TearDown.
    bool BuildTile(rcContext& ctx, const NavMeshBuildSettings& s, const std::vector<NavStaticObstacle>& statics,
                   int tx, int tz, std::string& error) {
        // Rounding goes against the agent: height and radius up, climb down. With a cellHeight of
        // 0.3, an agentHeight of 2 gives ceil(6.67) = 7 voxels, and an agentMaxClimb of 0.5 gives
        // floor(1.67) = 1.
        const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        // Three cells more than erosion reaches inwards. A radius of 2 cells gives a border of 5,
        // and a tileSize of 48 then a window of 58 cells.
        const int border = walkableRadius + 3;
        const int size = s.tileSize + border * 2;
        const float tileWorld = s.tileSize * s.cellSize;

        // The border lies outside the tile's own square. With min.x 0, cells of 0.5, tiles of 16
        // units and a border of 5, tile 1 covers 16..32 and its window 13.5..34.5.
        float bmin[3] = {s.min.x + tx * tileWorld - border * s.cellSize, s.min.y - 1.0f,
                         s.min.z + tz * tileWorld - border * s.cellSize};
        float bmax[3] = {s.min.x + (tx + 1) * tileWorld + border * s.cellSize,
                         s.min.y + s.agentHeight + 2.0f, s.min.z + (tz + 1) * tileWorld + border * s.cellSize};

        // The three guards free the Recast buffers on every return below, early or not.
        struct HeightfieldGuard {
            rcHeightfield* p = rcAllocHeightfield();
            ~HeightfieldGuard() { rcFreeHeightField(p); }
        } hf;
        struct CompactGuard {
            rcCompactHeightfield* p = rcAllocCompactHeightfield();
            ~CompactGuard() { rcFreeCompactHeightfield(p); }
        } chf;
        struct LayersGuard {
            rcHeightfieldLayerSet* p = rcAllocHeightfieldLayerSet();
            ~LayersGuard() { rcFreeHeightfieldLayerSet(p); }
        } layers;
        if (!hf.p || !chf.p || !layers.p) {
            error = "out of memory";
            return false;
        }
        if (!rcCreateHeightfield(&ctx, *hf.p, size, size, bmin, bmax, s.cellSize, s.cellHeight)) {
            error = "heightfield";
            return false;
        }
        // Recast puts walkable surfaces one voxel above the triangles; lower them to match.
        const float y = s.min.y - s.cellHeight;
        // The ground spans the whole field, not just this tile, and rasterising clips it to the
        // window. No spans arise beyond the field's edge, so erosion later keeps agents a radius
        // away from it.
        const float verts[12] = {s.min.x, y, s.min.z, s.min.x, y, s.max.z, s.max.x, y, s.max.z, s.max.x, y, s.min.z};
        // This vertex order makes the normals point up. Reversed, the slope test would mark
        // neither triangle walkable.
        const int tris[6] = {0, 1, 2, 0, 2, 3};
        unsigned char areas[2] = {0, 0};
        rcMarkWalkableTriangles(&ctx, 45.0f, verts, 4, tris, 2, areas);
        if (!rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf.p, walkableClimb)) {
            error = "rasterising";
            return false;
        }
        rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf.p);
        rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf.p);
        rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf.p);
        if (!rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf.p, *chf.p)) {
            error = "compact heightfield";
            return false;
        }
        // The boxes are marked before erosion, which then adds the agent radius around them.
        // Cylinders carved later skip this step and are widened in Carve instead.
        for (const NavStaticObstacle& o : statics) {
            const float yaw = o.yawDegrees * 3.14159265358979f / 180.0f;
            const float c = std::cos(yaw), sn = std::sin(yaw);
            const float hx = o.halfExtents.x, hz = o.halfExtents.z;
            const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
            float poly[12];
            // At a yaw of 90 degrees c is 0 and sn is 1, so the corner (3, 1) lands at center +
            // (1, -3).
            for (int i = 0; i < 4; ++i) {
                // Yaw turns +z towards +x, as the transforms do.
                poly[i * 3 + 0] = o.center.x + corners[i][0] * c + corners[i][1] * sn;
                poly[i * 3 + 1] = o.center.y;
                poly[i * 3 + 2] = o.center.z - corners[i][0] * sn + corners[i][1] * c;
            }
            // Reaching below the box lets one that stands level with the ground still cover the
            // ground's voxels.
            rcMarkConvexPolyArea(&ctx, poly, 4, o.center.y - o.halfExtents.y - kObstacleFootDepth,
                                 o.center.y + o.halfExtents.y, RC_NULL_AREA, *chf.p);
        }
        // Pulls the walkable area back from edges and boxes by the agent radius, so that the mesh
        // describes where an agent's center may be.
        if (!rcErodeWalkableArea(&ctx, walkableRadius, *chf.p)) {
            error = "erosion";
            return false;
        }
        // Cuts the border off again, which leaves layers of tileSize by tileSize cells.
        if (!rcBuildHeightfieldLayers(&ctx, *chf.p, border, walkableHeight, *layers.p)) {
            error = "layers";
            return false;
        }
        // BuildAll sizes the tile cache and the navmesh for kLayersPerTile layers per tile, so no
        // more than that are added.
        for (int i = 0; i < std::min(layers.p->nlayers, kLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = layers.p->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // Detour's tile y runs along the world's z.
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int dataSize = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &dataSize))) {
                error = "tile layer";
                return false;
            }
            // With this flag the cache owns data once addTile succeeds. After a failure it still
            // belongs to this method, hence the dtFree.
            if (dtStatusFailed(tileCache->addTile(data, dataSize, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                error = "tile cache is full";
                return false;
            }
        }
        return true;
    }

    // Creates everything in order of dependence: tile cache, empty navmesh, query, the layers of
    // all tiles, the navmesh tiles made from them, and last the crowd, which needs the mesh. When
    // it returns false some of these exist already, and the caller must tear them down.
    bool BuildAll(const NavMeshBuildSettings& s, const std::vector<NavStaticObstacle>& statics, std::string& error) {
        const float tileWorld = s.tileSize * s.cellSize;
        tilesX = static_cast<int>(std::ceil((s.max.x - s.min.x) / tileWorld));
        tilesZ = static_cast<int>(std::ceil((s.max.z - s.min.z) / tileWorld));
        const int wanted = tilesX * tilesZ * kLayersPerTile;
        // Finds the smallest power of two that holds the wanted tiles. A field of 10 by 6 tiles
        // wants 240 slots, which takes 8 bits, and leaves 22 - 8 = 14 bits, or 16384 polygons per
        // tile.
        int tileBits = 0;
        while ((1 << tileBits) < wanted) ++tileBits;
        tileBits = std::min(tileBits, 14);
        // Detour's default 32-bit polygon reference needs at least 10 bits for its salt, so tiles
        // and polygons share the other 22.
        const int polyBits = 22 - tileBits;

        dtTileCacheParams tcp{};
        dtVcopy(tcp.orig, F(s.min));
        tcp.cs = s.cellSize;
        tcp.ch = s.cellHeight;
        tcp.width = s.tileSize;
        tcp.height = s.tileSize;
        tcp.walkableHeight = s.agentHeight;
        tcp.walkableRadius = s.agentRadius;
        tcp.walkableClimb = s.agentMaxClimb;
        tcp.maxSimplificationError = 1.3f;
        tcp.maxTiles = wanted;
        tcp.maxObstacles = s.maxObstacles;

        tileCache.reset(dtAllocTileCache());
        if (!tileCache || dtStatusFailed(tileCache->init(&tcp, &allocator, &compressor, &meshProcess))) {
            error = "tile cache init";
            return false;
        }
        dtNavMeshParams np{};
        dtVcopy(np.orig, F(s.min));
        np.tileWidth = tileWorld;
        np.tileHeight = tileWorld;
        np.maxTiles = 1 << tileBits;
        np.maxPolys = 1 << polyBits;
        mesh.reset(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(&np))) {
            error = "navmesh init";
            return false;
        }
        query.reset(dtAllocNavMeshQuery());
        if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
            error = "query init";
            return false;
        }
        // Switches off Recast's own logging and timers; failures are reported through error.
        rcContext ctx(false);
        for (int tz = 0; tz < tilesZ; ++tz)
            for (int tx = 0; tx < tilesX; ++tx)
                if (!BuildTile(ctx, s, statics, tx, tz, error)) return false;
        // These tiles hold no carved cylinders yet. Build adds the registered ones afterwards.
        for (int tz = 0; tz < tilesZ; ++tz)
            for (int tx = 0; tx < tilesX; ++tx)
                if (dtStatusFailed(tileCache->buildNavMeshTilesAt(tx, tz, mesh.get()))) {
                    error = fmt::format("navmesh tile {},{}", tx, tz);
                    return false;
                }
        // Starts over with slot 0. Other look-aheads claim their slots again as bodies are placed
        // in the new crowd.
        horizons.assign(1, predictionTime);
        crowdCapacity = std::min(kFirstCrowdCapacity, s.maxAgents);
        crowd = MakeCrowd(crowdCapacity);
        if (!crowd) {
            error = "crowd init";
            return false;
        }
        return true;
    }

    // --- Crowd capacity ---

    // Detour walks every slot of its crowd each frame, used or not, and a slot is large, so
    // the crowd starts small and doubles when it is full.
    std::unique_ptr<dtCrowd, CrowdDeleter> MakeCrowd(int capacity) {
        std::unique_ptr<dtCrowd, CrowdDeleter> c(dtAllocCrowd());
        // Reads the stored settings and not a parameter, so Build must assign them before it calls
        // BuildAll.
        if (!c || !c->init(capacity, settings.maxAgentRadius, mesh.get())) return nullptr;
        *c->getEditableFilter(0) = filter;
        const dtObstacleAvoidanceParams first = AvoidanceParams(horizons.empty() ? predictionTime : horizons[0]);
        // Slots without a look-ahead of their own get the values of slot 0. When the crowd grows,
        // the known look-aheads land in the same slots again, so the agents' avoidance types stay
        // valid.
        for (int i = 0; i < kAvoidanceSlots; ++i) {
            const bool own = i < static_cast<int>(horizons.size());
            const dtObstacleAvoidanceParams ap = own ? AvoidanceParams(horizons[static_cast<std::size_t>(i)]) : first;
            c->setObstacleAvoidanceParams(i, &ap);
        }
        return c;
    }

    // The proximity grid holds four cells' worth of entries per slot: a body no wider than
    // maxAgentRadius covers at most four cells, a wider one (a castle) more.
    int GridCells(float radius) const {
        // This is the cell size Detour's crowd gives its grid, and the two must agree. With a
        // maxAgentRadius of 1, a body of radius 1 spans ceil(2/3) + 1 = 2 cells each way, 4 in
        // all; one of radius 4 spans ceil(8/3) + 1 = 4, so 16. The added cell is for a body that
        // straddles a cell border.
        const float cell = settings.maxAgentRadius * 3.0f;
        const int span = static_cast<int>(std::ceil(2.0f * std::max(radius, 0.01f) / cell)) + 1;
        return span * span;
    }

    bool CrowdFits(int bodies, int gridCells) const {
        // Either limit can be the one that is hit: 64 slots hold 64 bodies, but also no more than
        // 256 cells.
        return bodies <= crowdCapacity && gridCells <= crowdCapacity * 4;
    }

    /// Re-creates the crowd with enough slots for `bodies` bodies covering `gridCells`
    /// proximity cells. Every agent keeps its slot and its whole state, so the crowd moves
    /// on exactly as it would have; only path requests still in Detour's queue are asked
    /// again. False when maxAgents does not allow it.
    bool GrowCrowd(int bodies, int gridCells) {
        int capacity = crowdCapacity;
        // Doubles until both counts fit or maxAgents is reached. 100 bodies covering 600 cells go
        // from 64 past 128, whose grid holds 512, to 256.
        while (capacity < settings.maxAgents && (bodies > capacity || gridCells > capacity * 4))
            capacity = static_cast<int>(std::min<long>(2L * capacity, settings.maxAgents));
        if (bodies > capacity) return false;
        if (capacity == crowdCapacity) return true;  // at maxAgents: wide bodies share the grid as they can
        std::unique_ptr<dtCrowd, CrowdDeleter> grown = MakeCrowd(capacity);
        if (!grown) return false;
        const int old = crowd->getAgentCount();
        dtCrowdAgentParams placeholder{};
        placeholder.radius = 0.01f;
        placeholder.height = 0.01f;
        for (int i = 0; i < old; ++i) {
            const dtCrowdAgent& from = *crowd->getAgent(i);
            // Free slots are taken too, and freed below, so every agent keeps its index (and
            // the crowd its order of update).
            const int idx = grown->addAgent(from.npos, from.active ? &from.params : &placeholder);
            // Detour hands out the first free slot, so filling from 0 upwards gives i back. The
            // bodies' crowdIndex values depend on it.
            if (idx != i) throw std::logic_error("NavigationWorld: the grown crowd did not keep the agents' slots");
            if (!from.active) continue;
            // addAgent has set this agent up as a new one standing still. The state it had on its
            // way is copied over piece by piece.
            dtCrowdAgent& to = *grown->getEditableAgent(i);
            to.state = from.state;
            to.partial = from.partial;
            // The corridor owns its path buffer, so it is rebuilt through its methods and not
            // copied: reset sets the position, setCorridor the target and the polygons.
            to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
            to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
            // Plain data, though Detour declares no copy.
            std::memcpy(static_cast<void*>(&to.boundary), static_cast<const void*>(&from.boundary),
                        sizeof(dtLocalBoundary));
            to.topologyOptTime = from.topologyOptTime;
            // Neighbours are stored as agent indices, which stay right because the slots do.
            std::copy(std::begin(from.neis), std::end(from.neis), std::begin(to.neis));
            to.nneis = from.nneis;
            to.desiredSpeed = from.desiredSpeed;
            dtVcopy(to.npos, from.npos);
            dtVcopy(to.disp, from.disp);
            dtVcopy(to.dvel, from.dvel);
            dtVcopy(to.nvel, from.nvel);
            dtVcopy(to.vel, from.vel);
            std::copy(std::begin(from.cornerVerts), std::end(from.cornerVerts), std::begin(to.cornerVerts));
            std::copy(std::begin(from.cornerFlags), std::end(from.cornerFlags), std::begin(to.cornerFlags));
            std::copy(std::begin(from.cornerPolys), std::end(from.cornerPolys), std::begin(to.cornerPolys));
            to.ncorners = from.ncorners;
            to.targetState = from.targetState;
            to.targetRef = from.targetRef;
            dtVcopy(to.targetPos, from.targetPos);
            to.targetReplan = from.targetReplan;
            to.targetReplanTime = from.targetReplanTime;
            to.targetPathqRef = DT_PATHQ_INVALID;
            // The old crowd's path queue goes with it: what waited there is asked again.
            if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH)
                to.targetState = DT_CROWDAGENT_TARGET_REQUESTING;
        }
        // Waits until all agents are in; a placeholder freed earlier would give its slot to the
        // next agent.
        for (int i = 0; i < old; ++i)
            if (!crowd->getAgent(i)->active) grown->removeAgent(i);
        // The old crowd is destroyed here. An agent pointer taken before this must be fetched
        // again.
        crowd = std::move(grown);
        crowdCapacity = capacity;
        return true;
    }

    /// Makes room for one more body of `radius`.
    bool RoomForBody(float radius) {
        const int bodiesNeeded = placedBodies + 1, cellsNeeded = placedCells + GridCells(radius);
        return CrowdFits(bodiesNeeded, cellsNeeded) || GrowCrowd(bodiesNeeded, cellsNeeded);
    }

    // Keeps the two totals in step with the crowd; sign is +1 or -1. Adding stores the cell count
    // in the body and removing subtracts that stored count, so a radius changed in between does
    // not upset the sum. Update relies on this when it calls with -1 and then +1 after a change.
    void CountPlaced(Body& b, int sign) {
        if (sign > 0) b.gridCells = GridCells(b.params.radius);
        placedBodies += sign;
        placedCells += sign * b.gridCells;
    }

    // --- Queries ---

    bool Nearest(Vector3 point, float horizontal, float vertical, dtPolyRef& ref, Vector3& onMesh) const {
        ref = 0;
        // On failure onMesh is left as it was; callers must look at the return value.
        if (!built || !Finite(point)) return false;
        // Detour takes half extents: the search covers a box around the point, not a sphere.
        const float extents[3] = {horizontal, vertical, horizontal};
        float nearest[3];
        // Detour reports success with a reference of 0 when the box holds no polygon, so both are
        // tested.
        if (dtStatusFailed(query->findNearestPoly(F(point), extents, &filter, &ref, nearest)) || !ref) return false;
        onMesh = {nearest[0], nearest[1], nearest[2]};
        return true;
    }

    // Reaches this far both up and down: with an agentHeight of 2, a point up to 4 units above or
    // below the ground still finds it.
    float VerticalExtent() const { return settings.agentHeight * 2.0f; }

    // --- Obstacles ---

    bool Carve(Obstacle& o, std::string_view owner) {
        // The tile cache cuts the cylinder exactly as given, so the agent radius is added here. An
        // obstacle of radius 2 with agents of 0.5 cuts 2.5.
        const float radius = o.radius + settings.agentRadius;
        // Sinking the base and adding the same depth to the height leaves the top in place, while
        // the foot reaches through the ground.
        const Vector3 base{o.position.x, o.position.y - kObstacleFootDepth, o.position.z};
        const float height = o.height + kObstacleFootDepth;
        // The tile cache quietly marks only the first tiles an obstacle touches; refuse instead.
        const float bmin[3] = {base.x - radius, base.y, base.z - radius};
        const float bmax[3] = {base.x + radius, base.y + height, base.z + radius};
        dtCompressedTileRef touched[64];
        int ntouched = 0;
        // The buffer has room for more tiles than an obstacle may touch, so that too many are
        // noticed and can be counted in the log.
        tileCache->queryTiles(bmin, bmax, touched, &ntouched, 64);
        if (ntouched > DT_MAX_TOUCHED_TILES) {
            Debug::LogError("NavigationWorld: obstacle {} at {} with radius {} covers {} tiles, at most {}; use larger tiles",
                            owner, Describe(o.position), o.radius, ntouched, DT_MAX_TOUCHED_TILES);
            return false;
        }
        dtStatus st = tileCache->addObstacle(F(base), radius, height, &o.ref);
        // Detour queues a limited number of obstacle requests between updates. When the queue is
        // full, working off what is pending empties it, and the request is made once more.
        if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
            FlushTiles(std::numeric_limits<int>::max());
            st = tileCache->addObstacle(F(base), radius, height, &o.ref);
        }
        if (dtStatusFailed(st)) {
            o.ref = 0;
            Debug::LogError("NavigationWorld: obstacle {} at {} not carved: at most {} obstacles", owner,
                            Describe(o.position), settings.maxObstacles);
            return false;
        }
        // The hole is just requested so far. Paths are planned again once the tiles have been
        // rebuilt.
        carveChanged = true;
        return true;
    }

    // Deals with a full request queue as Carve does. An obstacle without a reference is not in the
    // tile cache and is left alone.
    void Uncarve(Obstacle& o) {
        if (!o.ref || !tileCache) return;
        dtStatus st = tileCache->removeObstacle(o.ref);
        if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
            FlushTiles(std::numeric_limits<int>::max());
            tileCache->removeObstacle(o.ref);
        }
        o.ref = 0;
        carveChanged = true;
    }

    /// Returns true once every pending obstacle change is in the mesh.
    bool FlushTiles(int budget) {
        if (!tileCache) return true;
        bool upToDate = false;
        // One call rebuilds at most one tile, so budget counts tiles. The largest int in effect
        // means until nothing is pending.
        for (int i = 0; i < budget && !upToDate; ++i) tileCache->update(0.0f, mesh.get(), &upToDate);
        return upToDate;
    }

    // --- Bodies ---

    Body* Find(NavBodyHandle h) {
        // The generation tells reuse apart: once the body in slot 3 with generation 1 is removed,
        // the slot carries 2, and the handle {3, 1} finds nothing even if a new body lives there.
        // The pointer holds until bodies grows or is cleared.
        if (!h || h.index >= bodies.size()) return nullptr;
        Body& b = bodies[h.index];
        return b.used && b.generation == h.generation ? &b : nullptr;
    }
    const Body* Find(NavBodyHandle h) const { return const_cast<Impl*>(this)->Find(h); }

    // Detour's crowd has a fixed number of avoidance slots, so bodies with the same look-ahead
    // share one. Zero, negative and NaN mean slot 0, the world's own prediction time. Look-aheads
    // closer than 0.001 count as equal.
    int AvoidanceSlot(float horizon) {
        if (!(horizon > 0.0f)) return 0;
        int best = 0;
        float bestDiff = kInfinity;
        for (std::size_t i = 0; i < horizons.size(); ++i) {
            const float diff = std::abs(horizons[i] - horizon);
            if (diff < 1e-3f) return static_cast<int>(i);
            // Remembers the closest slot in case no free one is left: between 2.0 and 0.5, a
            // look-ahead of 1.0 gets 0.5.
            if (diff < bestDiff) bestDiff = diff, best = static_cast<int>(i);
        }
        if (static_cast<int>(horizons.size()) < kAvoidanceSlots) {
            // The position in horizons is the slot number, so this and the crowd's setting belong
            // together. A slot stays taken until the mesh is torn down.
            horizons.push_back(horizon);
            const dtObstacleAvoidanceParams ap = AvoidanceParams(horizon);
            crowd->setObstacleAvoidanceParams(static_cast<int>(horizons.size()) - 1, &ap);
            return static_cast<int>(horizons.size()) - 1;
        }
        return best;  // every slot taken: the nearest look-ahead will do
    }

    // Turns an owner's parameters into Detour's. Negative speeds and accelerations become 0, and
    // radius and height are at least 0.01. The call can claim a new avoidance slot, so it needs an
    // existing crowd.
    dtCrowdAgentParams CrowdParams(const NavBodyParams& p) {
        dtCrowdAgentParams c{};
        c.radius = std::max(p.radius, 0.01f);
        c.height = std::max(p.height, 0.01f);
        c.maxAcceleration = std::max(p.acceleration, 0.0f);
        c.maxSpeed = p.standing ? 0.0f : std::max(p.maxSpeed, 0.0f);
        // Search ranges grow with the body: a radius of 0.5 looks for neighbours within 4 units
        // and for shortcuts along its path within 15.
        c.collisionQueryRange = c.radius * 8.0f;
        // A standing body is put back where it stands after every step, so its own
        // neighbours serve only the overlaps it takes part in: those within reach of any
        // body. Eight of a castle's radii would search half the field.
        if (p.standing) c.collisionQueryRange = c.radius + settings.maxAgentRadius;
        c.pathOptimizationRange = c.radius * 30.0f;
        c.separationWeight = 2.0f;
        c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS;
        // Without these flags a body does not steer around others, though the crowd still pushes
        // overlapping agents apart.
        if (p.avoidOthers && !p.standing) c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        c.obstacleAvoidanceType = static_cast<unsigned char>(AvoidanceSlot(p.timeHorizon));
        c.queryFilterType = 0;
        c.userData = nullptr;
        return c;
    }

    // Compares the fields that CrowdParams reads. Others, such as baseOffset and autoRepath, are
    // taken from the body when needed, so a change to them requires no crowd update. A field newly
    // used in CrowdParams must be added here, or its changes will not reach the crowd.
    static bool SameParams(const NavBodyParams& a, const NavBodyParams& b) {
        return a.radius == b.radius && a.height == b.height && a.maxSpeed == b.maxSpeed &&
               a.acceleration == b.acceleration && a.timeHorizon == b.timeHorizon && a.standing == b.standing &&
               a.avoidOthers == b.avoidOthers;
    }

    /// Puts an unplaced body on the mesh; logs once while it cannot be.
    bool Place(Body& b, Vector3 transformPosition) {
        // Waiting for a mesh is no error and is not logged; Build places the body later.
        if (!built) return false;
        // Callers pass a transform position. Taking baseOffset off leads to the ground: a flyer at
        // y 12 with an offset of 10 looks for mesh around y 2.
        const Vector3 ground{transformPosition.x, transformPosition.y - b.params.baseOffset, transformPosition.z};
        dtPolyRef ref = 0;
        Vector3 onMesh;
        if (!Nearest(ground, settings.placeSearchExtent, VerticalExtent(), ref, onMesh)) {
            if (!b.placementLogged)
                Debug::LogError("NavigationWorld: {} at {} is not on the navmesh (nothing within {} m); it stays off it",
                                Label(b), Describe(transformPosition), settings.placeSearchExtent);
            // Update tries again each time, so this keeps the log to one line until a placement
            // succeeds or the mesh is torn down.
            b.placementLogged = true;
            return false;
        }
        // Computed before room is made, so that an avoidance slot claimed here is in horizons when
        // a larger crowd copies them.
        const dtCrowdAgentParams cp = CrowdParams(b.params);
        // RoomForBody can replace the crowd and so must come before addAgent. A refusal ends in
        // the same -1 as a crowd without a free slot.
        const int idx = RoomForBody(b.params.radius) ? crowd->addAgent(F(onMesh), &cp) : -1;
        if (idx < 0) {
            if (!b.placementLogged)
                Debug::LogError("NavigationWorld: {} not placed: the crowd is full ({} bodies)", Label(b),
                                settings.maxAgents);
            b.placementLogged = true;
            return false;
        }
        b.crowdIndex = idx;
        CountPlaced(b, +1);
        b.placementLogged = false;
        b.pinned = onMesh;
        b.hasPath = false;
        b.status = NavPathStatus::Invalid;
        // The destination survives being taken out of the crowd, so walking goes on after a
        // rebuild. The index comes from the body's place in the vector; b must therefore be an
        // element of bodies.
        if (b.hasDestination) Enqueue(b, static_cast<std::uint32_t>(&b - bodies.data()));
        // Puts the owner on the mesh at once; a dt of 0 keeps FollowBody from turning it. Remember
        // comes after this, or the navigation's own move would look like one made by others.
        if (INavBody* owner = b.owner.Get()) owner->OnNavBodyMoved(onMesh, Vector3::zero(), 0.0f);
        Remember(b);
        return true;
    }

    void Remember(Body& b) {
        // The position is read back from the transform and not taken from the agent, because the
        // owner decides in its callback whether it moves at all.
        b.writtenValid = b.owner.Get() && b.ownerComponent;
        if (b.writtenValid) b.written = b.ownerComponent->transform().position();
    }

    // Someone other than the navigation moved the owner (a spawner placing a unit): the body
    // goes there at once, or the next step would pull the owner back to where it was.
    bool MovedByOthers(const Body& b, Vector3& now) const {
        // Standing bodies follow their transform through a check of their own in Update. An owner
        // that does not let the navigation move it is expected to drift away from its body, so it
        // is not compared either.
        if (!b.writtenValid || b.params.standing || !b.params.followsTransform || !b.owner.Get()) return false;
        now = b.ownerComponent->transform().position();
        return (now - b.written).sqrMagnitude() > kForeignMoveThreshold * kForeignMoveThreshold;
    }

    // Moves the agent within its slot and clears what belonged to the old spot: corridor,
    // boundary, corners, neighbours and velocity. Unlike WarpBody it keeps the destination.
    void Relocate(Body& b, std::uint32_t index, Vector3 transformPosition) {
        const Vector3 ground{transformPosition.x, transformPosition.y - b.params.baseOffset, transformPosition.z};
        dtPolyRef ref = 0;
        Vector3 onMesh;
        b.arrived = false;
        if (!Nearest(ground, settings.placeSearchExtent, VerticalExtent(), ref, onMesh)) {
            Unplace(b);  // placed again (or its placement logged) from the next step on
            b.writtenValid = false;
            return;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(b.crowdIndex);
        ag->corridor.reset(ref, F(onMesh));
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0.0f;
        ag->ncorners = 0;
        ag->nneis = 0;
        ag->desiredSpeed = 0.0f;
        dtVcopy(ag->npos, F(onMesh));
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        b.pinned = onMesh;
        // Keeps the position the owner was given and not the mesh point, so the next comparison
        // starts from where it really stands.
        b.written = transformPosition;
        crowd->resetMoveTarget(b.crowdIndex);
        b.hasPath = false;
        b.status = NavPathStatus::Invalid;
        if (b.hasDestination) Enqueue(b, index);  // planned afresh from the new place
    }

    Vector3 OwnerPosition(const Body& b) const {
        if (b.owner.Get() && b.ownerComponent) return b.ownerComponent->transform().position();
        // pinned is a point on the ground, so the offset goes back on to give a transform
        // position.
        return b.pinned + Vector3{0.0f, b.params.baseOffset, 0.0f};
    }

    // Takes the body out of the crowd but leaves its slot, destination and queued plan alone, so
    // that it can be placed again. For a body outside the crowd this just resets the path state.
    void Unplace(Body& b) {
        if (b.crowdIndex >= 0 && crowd) {
            crowd->removeAgent(b.crowdIndex);
            CountPlaced(b, -1);
        }
        b.crowdIndex = -1;
        b.hasPath = false;
        b.status = NavPathStatus::Invalid;
    }

    // Asking again while a plan waits keeps the body's place in the queue and adds no entry. The
    // plan uses the destination that is set when its turn comes.
    void Enqueue(Body& b, std::uint32_t index) {
        if (b.planQueued) return;
        b.planQueued = true;
        planQueue.push_back(index);
    }

    // Finds the path here and writes it straight into the agent's corridor, past the crowd's own
    // request queue. The body must be in the crowd. It ends as Complete or Partial, or as Invalid
    // through Fail.
    void Plan(Body& b) {
        ++pathsPlanned;
        b.truncated = false;
        dtCrowdAgent* ag = crowd->getEditableAgent(b.crowdIndex);
        dtPolyRef startRef = ag->corridor.getFirstPoly();
        Vector3 start{ag->npos[0], ag->npos[1], ag->npos[2]};
        // The polygon under the agent is gone once its tile has been rebuilt. The start is then
        // searched anew, and the corridor is reset so that it begins on the same polygon as the
        // path.
        if (!startRef || !query->isValidPolyRef(startRef, &filter)) {
            if (!Nearest(start, settings.placeSearchExtent, VerticalExtent(), startRef, start)) return Fail(b);
            ag->corridor.reset(startRef, F(start));
        }
        dtPolyRef endRef = 0;
        Vector3 end;
        if (!Nearest(b.destination, settings.destinationSearchExtent, VerticalExtent(), endRef, end)) {
            Debug::LogError("NavigationWorld: {} cannot reach {}: it is not on the navmesh", Label(b),
                            Describe(b.destination));
            return Fail(b);
        }
        int n = 0;
        const dtStatus st =
            query->findPath(startRef, endRef, F(start), F(end), &filter, pathBuffer.data(), &n, kMaxPathPolys);
        if (dtStatusFailed(st) || n == 0) return Fail(b);
        Vector3 target = end;
        // When the goal cannot be reached, findPath ends at the polygon it found closest to it.
        // Comparing the last polygon with the goal's tells the two cases apart.
        const bool reaches = pathBuffer[n - 1] == endRef;
        if (!reaches) {
            float nearest[3];
            if (dtStatusFailed(query->closestPointOnPoly(pathBuffer[n - 1], F(end), nearest, nullptr)))
                return Fail(b);
            target = {nearest[0], nearest[1], nearest[2]};
            // Separates a path cut off at kMaxPathPolys, which can be continued, from a goal with
            // no way to it, which cannot.
            b.truncated = dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
        }
        ag->corridor.setCorridor(F(target), pathBuffer.data(), n);
        ag->boundary.reset();
        ag->partial = !reaches;
        // The target is where the path ends, so the crowd never re-plans an unreachable goal.
        ag->targetRef = pathBuffer[n - 1];
        dtVcopy(ag->targetPos, F(target));
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0.0f;
        // Marks the request as answered, so the crowd follows the corridor in its next step
        // without planning.
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        b.hasPath = true;
        b.arrived = false;
        b.pathEnd = target;
        b.status = reaches ? NavPathStatus::Complete : NavPathStatus::Partial;
    }

    // Stops the agent but leaves hasDestination set, so a change of the carved obstacles can bring
    // a new attempt. ResetBodyPath clears the destination itself before it calls this.
    void Fail(Body& b) {
        crowd->resetMoveTarget(b.crowdIndex);
        b.hasPath = false;
        b.arrived = false;
        b.status = NavPathStatus::Invalid;
    }

    // Serves requests in order of arrival, at most maxPathPlansPerFrame of them; the rest wait for
    // later updates. Skipped entries cost nothing from the budget.
    void ServePlans() {
        int budget = settings.maxPathPlansPerFrame;
        while (planHead < planQueue.size() && budget > 0) {
            const std::uint32_t index = planQueue[planHead++];
            Body& b = bodies[index];
            if (!b.used || !b.planQueued) continue;
            b.planQueued = false;
            // A body that is off the mesh loses its entry here. Place queues it again if it still
            // has a destination.
            if (b.crowdIndex < 0 || !b.hasDestination) continue;
            Plan(b);
            --budget;
        }
        // Served entries are passed over by moving planHead instead of erasing from the front. The
        // list is emptied once all are served.
        if (planHead == planQueue.size()) {
            planQueue.clear();
            planHead = 0;
        }
    }

    // Half the radius, but at least 0.05: a radius of 0.5 gives 0.25, one of 0.04 gives 0.05.
    static float ArriveDistance(const Body& b) { return std::max(0.05f, b.params.radius * 0.5f); }

    // The crowd circles a goal on the mesh border for ever (walls keep it a radius away), so
    // an agent this near its goal is let go; pushed away from it, it goes back.
    void CheckArrival(Body& b, std::uint32_t index, const dtCrowdAgent& ag) {
        if (!b.hasPath || b.planQueued) return;
        if (b.arrived) {
            // Going back takes a larger distance than arriving, so small shoves from neighbours do
            // not set the agent off again. With a radius of 0.5 it arrives within 0.25 and returns
            // beyond 1.25.
            if (dtVdist2D(ag.npos, F(b.pathEnd)) > b.params.radius * 2.0f + ArriveDistance(b)) Enqueue(b, index);
            return;
        }
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) return;
        // The crowd knows just the next few corners. Until the last of them is the end of the
        // path, the agent has not come near enough to arrive.
        if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return;
        if (Remaining(b, ag) > ArriveDistance(b)) return;
        // Clears the crowd's target while hasPath and pathEnd stay, so queries still report a path
        // and the distance is then measured to pathEnd.
        crowd->resetMoveTarget(b.crowdIndex);
        b.arrived = true;
    }

    // Adds the straight pieces through the corners known to the crowd and, if the end is not among
    // them, a straight line from the last corner to the target. Two pieces of 3 and 4 and a target
    // 10 further on give 17. The result can be too short while more turns lie ahead.
    float Remaining(const Body& b, const dtCrowdAgent& ag) const {
        if (!b.hasPath) return kInfinity;
        if (b.arrived) return dtVdist(ag.npos, F(b.pathEnd));
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return kInfinity;
        float sum = 0.0f;
        const float* from = ag.npos;
        for (int i = 0; i < ag.ncorners; ++i) {
            sum += dtVdist(from, &ag.cornerVerts[i * 3]);
            from = &ag.cornerVerts[i * 3];
        }
        const bool endSeen = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!endSeen) sum += dtVdist(from, ag.targetPos);
        return sum;
    }
};

NavigationWorld::NavigationWorld() : impl_(std::make_unique<Impl>()) {}
NavigationWorld::~NavigationWorld() = default;

// Created on first use and registered with the engine under the navigation's place in the system
// order.
NavigationWorld& NavigationWorld::Instance() {
    static std::shared_ptr<NavigationWorld> instance = [] {
        auto world = std::make_shared<NavigationWorld>();
        Engine::RegisterSystem(world, SystemOrder::Navigation);
        return world;
    }();
    return *instance;
}

// Settings and boxes are checked before anything is torn down, so bad input leaves the old mesh
// working, while a failure later on leaves none. Registered bodies and obstacles keep their
// handles and go into the new mesh.
bool NavigationWorld::Build(const NavMeshBuildSettings& settings, const std::vector<NavStaticObstacle>& staticObstacles) {
    if (std::string error = CheckSettings(settings); !error.empty()) {
        Debug::LogError("NavigationWorld::Build: {}; the mesh is not rebuilt", error);
        return false;
    }
    for (std::size_t i = 0; i < staticObstacles.size(); ++i) {
        const NavStaticObstacle& o = staticObstacles[i];
        if (!Finite(o.center) || !Finite(o.halfExtents) || !std::isfinite(o.yawDegrees) || o.halfExtents.x < 0 ||
            o.halfExtents.y < 0 || o.halfExtents.z < 0) {
            Debug::LogError("NavigationWorld::Build: static obstacle {} has a bad center, size or yaw; the mesh is not rebuilt", i);
            return false;
        }
    }
    Impl& m = *impl_;
    // Bodies and obstacles leave the old crowd before it goes.
    m.TearDown();
    m.settings = settings;
    std::string error;
    if (!m.BuildAll(settings, staticObstacles, error)) {
        Debug::LogError("NavigationWorld::Build: {} failed; there is no mesh", error);
        m.TearDown();
        return false;
    }
    // Must be set before the bodies are placed, because Place and Nearest refuse to work without
    // it.
    m.built = true;
    // Obstacles are carved and flushed first, so that bodies are placed on a mesh that already has
    // its holes.
    for (Obstacle& o : m.obstacles)
        if (o.used) m.Carve(o, "");
    m.FlushTiles(std::numeric_limits<int>::max());
    // Nothing needs planning again: TearDown dropped the paths, and Place queues new plans for
    // bodies with a destination.
    m.carveChanged = false;
    for (Body& b : m.bodies)
        if (b.used) m.Place(b, m.OwnerPosition(b));
    return true;
}

// Bodies and obstacles stay registered and come back with the next Build; Reset forgets them.
void NavigationWorld::Clear() { impl_->TearDown(); }
bool NavigationWorld::isBuilt() const { return impl_->built; }
const NavMeshBuildSettings& NavigationWorld::settings() const { return impl_->settings; }

bool NavigationWorld::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) const {
    if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    dtPolyRef ref = 0;
    Vector3 found;
    if (!impl_->Nearest(point, maxDistance, maxDistance, ref, found)) return false;
    // The search box reaches farther at its corners: with a maxDistance of 4, a point 3 away in
    // both x and z is in the box but 4.24 away. onMesh is written only after this test.
    if (Vector3::Distance(found, point) > maxDistance) return false;
    onMesh = found;
    return true;
}

// Answers at once, without a body or the plan queue. The corners run from the mesh point nearest
// to from up to the goal or, for Partial, to the closest point of the last polygon reached. They
// are empty when the result is Invalid.
NavPathStatus NavigationWorld::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const {
    corners.clear();
    const Impl& m = *impl_;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!m.Nearest(from, m.settings.placeSearchExtent, m.VerticalExtent(), startRef, start) ||
        !m.Nearest(to, m.settings.destinationSearchExtent, m.VerticalExtent(), endRef, end))
        return NavPathStatus::Invalid;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int n = 0;
    const dtStatus st = m.query->findPath(startRef, endRef, F(start), F(end), &m.filter, path.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return NavPathStatus::Invalid;
    const bool reaches = path[n - 1] == endRef;
    if (!reaches) {
        float nearest[3];
        if (dtStatusFailed(m.query->closestPointOnPoly(path[n - 1], F(end), nearest, nullptr)))
            return NavPathStatus::Invalid;
        end = {nearest[0], nearest[1], nearest[2]};
    }
    std::vector<float> straight(kMaxPathPolys * 3);
    int ns = 0;
    if (dtStatusFailed(m.query->findStraightPath(F(start), F(end), path.data(), n, straight.data(), nullptr, nullptr,
                                                 &ns, kMaxPathPolys)))
        return NavPathStatus::Invalid;
    for (int i = 0; i < ns; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return reaches ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// Without a mesh the obstacle is just recorded, and the next Build carves it. An empty handle
// means it was refused: for bad values, too many touched tiles or no room in the tile cache.
NavObstacleHandle NavigationWorld::AddObstacle(Vector3 position, float radius, float height, std::string_view owner) {
    Impl& m = *impl_;
    if (!Finite(position) || !(radius > 0.0f) || !(height > 0.0f) || !std::isfinite(radius) || !std::isfinite(height)) {
        Debug::LogError("NavigationWorld::AddObstacle: obstacle {} at {} needs a finite position and a positive radius "
                        "and height (got {}, {})",
                        owner, Describe(position), radius, height);
        return {};
    }
    std::uint32_t index;
    if (!m.freeObstacles.empty()) {
        index = m.freeObstacles.back();
        m.freeObstacles.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.obstacles.size());
        m.obstacles.emplace_back();
    }
    Obstacle& o = m.obstacles[index];
    o.used = true;
    o.position = position;
    o.radius = radius;
    o.height = height;
    o.ref = 0;
    // A refused obstacle gives its slot back. liveObstacles is raised after this point and needs
    // no correction.
    if (m.built && !m.Carve(o, owner)) {
        o.used = false;
        ++o.generation;
        m.freeObstacles.push_back(index);
        return {};
    }
    ++m.liveObstacles;
    return {index, o.generation};
}

// Removing twice with the same handle returns false the second time, because the generation has
// moved on. The ground opens again when its tiles are rebuilt.
bool NavigationWorld::RemoveObstacle(NavObstacleHandle handle) {
    Impl& m = *impl_;
    if (!handle || handle.index >= m.obstacles.size()) return false;
    Obstacle& o = m.obstacles[handle.index];
    if (!o.used || o.generation != handle.generation) return false;
    m.Uncarve(o);
    o.used = false;
    ++o.generation;
    m.freeObstacles.push_back(handle.index);
    --m.liveObstacles;
    return true;
}

int NavigationWorld::obstacleCount() const { return impl_->liveObstacles; }

// Applies the waiting changes now, whatever the frame budget. carveChanged stays set, so the next
// Update still plans the affected paths again.
void NavigationWorld::FlushObstacles() { impl_->FlushTiles(std::numeric_limits<int>::max()); }

float NavigationWorld::avoidancePredictionTime() const { return impl_->predictionTime; }

void NavigationWorld::SetAvoidancePredictionTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Debug::LogError("NavigationWorld::SetAvoidancePredictionTime: {} is not a positive time; kept {}", seconds,
                        impl_->predictionTime);
        return;
    }
    Impl& m = *impl_;
    m.predictionTime = seconds;
    // Without a crowd the stored value waits for BuildAll. With one, horizons has at least slot 0,
    // and changing that slot reaches the agents already using it.
    if (m.crowd) {
        m.horizons[0] = seconds;
        const dtObstacleAvoidanceParams ap = AvoidanceParams(seconds);
        m.crowd->setObstacleAvoidanceParams(0, &ap);
    }
}

// Returns a live handle even if the body could not be placed; Update keeps trying.
NavBodyHandle NavigationWorld::AddBody(INavBody& owner, Vector3 position, const NavBodyParams& params,
                                        std::string_view kind) {
    Impl& m = *impl_;
    std::uint32_t index;
    if (!m.freeBodies.empty()) {
        index = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m.bodies.size());
        m.bodies.emplace_back();
    }
    Body& b = m.bodies[index];
    // The slot is wiped to its defaults, but the generation has to survive, or a handle from an
    // earlier use could match again.
    const std::uint32_t generation = b.generation;
    b = Body{};
    b.generation = generation;
    b.used = true;
    b.owner = Ref<INavBody>(&owner);
    b.ownerComponent = dynamic_cast<const Component*>(&owner);
    b.kind = kind;
    b.params = params;
    b.pinned = {position.x, position.y - params.baseOffset, position.z};
    ++m.liveBodies;
    // Can call the owner's OnNavBodyMoved before the owner has received the handle returned below.
    m.Place(b, position);
    return {index, generation};
}

// Empties the caller's handle in either case; one that matches no body does nothing else. The
// body's entry in the plan queue remains and is skipped there.
void NavigationWorld::RemoveBody(NavBodyHandle& handle) {
    Impl& m = *impl_;
    if (Body* b = m.Find(handle)) {
        m.Unplace(*b);
        b->used = false;
        b->owner.Reset();
        b->planQueued = false;
        ++b->generation;
        m.freeBodies.push_back(handle.index);
        --m.liveBodies;
    }
    handle = {};
}

bool NavigationWorld::SetBodyDestination(NavBodyHandle handle, Vector3 destination) {
    Impl& m = *impl_;
    Body* b = m.Find(handle);
    if (!b || b->crowdIndex < 0) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    // The mesh point found is used as a test and then dropped. The destination is stored as given,
    // and Plan looks it up again on the mesh as it is by then.
    if (!m.Nearest(destination, m.settings.destinationSearchExtent, m.VerticalExtent(), ref, onMesh)) return false;
    b->hasDestination = true;
    b->destination = destination;
    m.Enqueue(*b, handle.index);
    return true;
}

void NavigationWorld::ResetBodyPath(NavBodyHandle handle) {
    Impl& m = *impl_;
    Body* b = m.Find(handle);
    if (!b) return;
    b->hasDestination = false;
    b->planQueued = false;
    if (b->crowdIndex >= 0) m.Fail(*b);
}

bool NavigationWorld::WarpBody(NavBodyHandle handle, Vector3 position) {
    Impl& m = *impl_;
    Body* b = m.Find(handle);
    if (!b || !m.built) return false;
    const Vector3 ground{position.x, position.y - b->params.baseOffset, position.z};
    dtPolyRef ref = 0;
    Vector3 onMesh;
    // Tested before the body is taken out, so a position off the mesh leaves agent and path as
    // they were.
    if (!m.Nearest(ground, m.settings.placeSearchExtent, m.VerticalExtent(), ref, onMesh)) return false;
    m.Unplace(*b);
    b->hasDestination = false;
    b->planQueued = false;
    // Place takes the offset off again, so it is added here: a mesh point at y 2 with an offset of
    // 10 is passed as 12.
    return m.Place(*b, onMesh + Vector3{0.0f, b->params.baseOffset, 0.0f});
}

NavBodyState NavigationWorld::BodyState(NavBodyHandle handle) const {
    const Impl& m = *impl_;
    NavBodyState s;
    const Body* b = m.Find(handle);
    s.remainingDistance = kInfinity;
    // A handle that matches no body gives the default state with an infinite distance, so a
    // disabled component can still be asked.
    if (!b) return s;
    s.destination = b->destination;
    s.pathPending = b->planQueued;
    s.pathStatus = b->status;
    if (b->crowdIndex < 0) return s;
    const dtCrowdAgent* ag = m.crowd->getAgent(b->crowdIndex);
    s.onMesh = ag->state != DT_CROWDAGENT_STATE_INVALID;
    // Arrival clears the crowd's target, so arrived has to stand in for it; otherwise the path
    // would seem to vanish at its end.
    s.hasPath = b->hasPath && (b->arrived || ag->targetState == DT_CROWDAGENT_TARGET_VALID);
    s.position = {ag->npos[0], ag->npos[1], ag->npos[2]};
    s.velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
    s.steeringTarget = ag->ncorners > 0 ? Vector3{ag->cornerVerts[0], ag->cornerVerts[1], ag->cornerVerts[2]} : s.position;
    s.remainingDistance = m.Remaining(*b, *ag);
    s.atPathEnd = s.hasPath && b->arrived;
    return s;
}

int NavigationWorld::bodyCount() const { return impl_->liveBodies; }
long NavigationWorld::pathsPlanned() const { return impl_->pathsPlanned; }

// Tiles are rebuilt before planning so that paths fit the current mesh, and plans are served
// before the crowd steps so that an agent can set off in the same update.
void NavigationWorld::Update() {
    Impl& m = *impl_;
    if (!m.built) return;

    // Waits until the last pending tile is done, since a path through a half-changed mesh would
    // have to be planned again. When the work exceeds the budget, that is some updates later.
    if (m.FlushTiles(m.settings.maxTileRebuildsPerFrame) && m.carveChanged) {
        m.carveChanged = false;
        for (std::size_t i = 0; i < m.bodies.size(); ++i) {
            Body& b = m.bodies[i];
            if (b.used && b.hasDestination && b.params.autoRepath) m.Enqueue(b, static_cast<std::uint32_t>(i));
        }
    }

    for (std::size_t i = 0; i < m.bodies.size(); ++i) {
        Body& b = m.bodies[i];
        if (!b.used) continue;
        INavBody* owner = b.owner.Get();
        if (!owner) continue;  // its component removes it when it goes
        // Owners are asked anew in each update, so their fields can change without telling the
        // world.
        const NavBodyParams wanted = owner->NavBodyStep();
        if (!b.used) continue;  // removed from inside the step
        const bool changed = !Impl::SameParams(wanted, b.params);
        b.params = wanted;
        // After a tile rebuild an agent can be left with no mesh near it, which the crowd marks as
        // invalid. It is taken out here and placed afresh just below.
        if (b.crowdIndex >= 0 && m.crowd->getAgent(b.crowdIndex)->state == DT_CROWDAGENT_STATE_INVALID) m.Unplace(b);
        if (b.crowdIndex < 0) {
            m.Place(b, m.OwnerPosition(b));
            continue;
        }
        if (Vector3 movedTo; m.MovedByOthers(b, movedTo)) m.Relocate(b, static_cast<std::uint32_t>(i), movedTo);
        if (changed) {
            const dtCrowdAgentParams cp = m.CrowdParams(b.params);
            m.crowd->updateAgentParameters(b.crowdIndex, &cp);
            m.CountPlaced(b, -1);
            m.CountPlaced(b, +1);
            // A body grown wider may need more of the proximity grid than the crowd holds.
            if (!m.CrowdFits(m.placedBodies, m.placedCells)) m.GrowCrowd(m.placedBodies, m.placedCells);
        }
        if (b.params.standing) {
            // A standing body follows its transform, not the crowd.
            const Component* c = b.ownerComponent;  // set with the owner, which lives
            if (c) {
                const Vector3 p = c->transform().position();
                const Vector3 ground{p.x, p.y - b.params.baseOffset, p.z};
                // Height is left out because pinned lies on the mesh and the transform need not.
                // pinned stays until the threshold is passed, so tiny moves add up.
                if ((Vector3{ground.x, 0, ground.z} - Vector3{b.pinned.x, 0, b.pinned.z}).sqrMagnitude() >
                    kStandingMoveThreshold * kStandingMoveThreshold) {
                    dtPolyRef ref = 0;
                    Vector3 onMesh;
                    if (m.Nearest(ground, m.settings.placeSearchExtent, m.VerticalExtent(), ref, onMesh)) {
                        b.pinned = onMesh;
                        // The corridor moves now; the agent's own position is set from pinned
                        // after the crowd's step.
                        m.crowd->getEditableAgent(b.crowdIndex)->corridor.reset(ref, F(onMesh));
                    }
                }
            }
        } else if (b.truncated && b.hasPath && m.crowd->getAgent(b.crowdIndex)->corridor.getPathCount() < 8) {
            // Continues a path that was cut at the length limit. With fewer than 8 polygons left,
            // the next stretch is planned from where the agent is, so it need not halt at the cut.
            m.Enqueue(b, static_cast<std::uint32_t>(i));
        }
    }

    m.ServePlans();

    const float dt = Time::deltaTime();
    // While time stands still, tiles are still rebuilt and paths planned; just the movement is
    // skipped.
    if (dt <= 0.0f) return;
    m.crowd->update(dt, nullptr);

    for (std::size_t i = 0; i < m.bodies.size(); ++i) {
        Body& b = m.bodies[i];
        if (!b.used || b.crowdIndex < 0) continue;
        dtCrowdAgent* ag = m.crowd->getEditableAgent(b.crowdIndex);
        // The crowd can push a standing body aside to resolve an overlap. It is put back with no
        // velocity, so the others are the ones that give way.
        if (b.params.standing) {
            dtVcopy(ag->npos, F(b.pinned));
            dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
            dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
            dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
            continue;
        }
        // Done before the callback, so an owner that asks for its state there sees an arrival from
        // this step.
        m.CheckArrival(b, static_cast<std::uint32_t>(i), *ag);
        if (INavBody* owner = b.owner.Get())
            owner->OnNavBodyMoved({ag->npos[0], ag->npos[1], ag->npos[2]}, {ag->vel[0], ag->vel[1], ag->vel[2]}, dt);
        m.Remember(b);
    }
}

// Returns to the state of a new world. Unlike Clear it empties the slot tables, and generations
// start from 1 again, so owners must let go of the handles they hold.
void NavigationWorld::Reset() {
    Impl& m = *impl_;
    m.TearDown();
    m.obstacles.clear();
    m.freeObstacles.clear();
    m.liveObstacles = 0;
    m.carveChanged = false;
    m.bodies.clear();
    m.freeBodies.clear();
    m.liveBodies = 0;
    m.predictionTime = 2.0f;
    m.pathsPlanned = 0;
    m.settings = NavMeshBuildSettings{};
}

// Puts the transform baseOffset above the mesh point and turns it towards its motion by a limited
// angle: at 120 degrees per second and a dt of 0.05, by up to 6 degrees.
void INavBody::FollowBody(Transform& t, Vector3 meshPosition, Vector3 velocity, float dt, float baseOffset,
                          bool rotate, float degreesPerSecond) {
    constexpr float kTurnMinSpeed = 0.1f;  // slower than this, the facing is kept
    t.SetPosition(meshPosition + Vector3{0.0f, baseOffset, 0.0f});
    // The vertical part is left out so that climbing does not tilt the walker. The speed test
    // below keeps a near-zero vector, which has no direction, away from LookRotation.
    const Vector3 flat{velocity.x, 0.0f, velocity.z};
    if (rotate && flat.magnitude() > kTurnMinSpeed && dt > 0.0f)
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat), degreesPerSecond * dt));
}

}  // namespace Torvane::Engine
