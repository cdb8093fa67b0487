/*
 * Keeps the root canvases sorted for drawing and gathers the graphics of a canvas tree. The sorted
 * list lives in one process-wide cache: life-cycle calls and the transform hook mark it stale, and
 * CachedRootCanvasesInDrawOrder rebuilds it from the EventSystem's canvases on the next use.
 * CollectGraphics combines the groups above the canvas, then Collect walks down the tree with that
 * state. Nothing here takes a lock, so callers have to stay on one thread.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace Torvane::Engine {

namespace {
std::uint64_t& WakeCounter() {
    static std::uint64_t counter = 0;
    return counter;
}

// The sorted root canvases, kept until something that decides the order changes. The sort
// keys are public fields, so they are copied and compared on use.
struct DrawOrderCache {
    struct Key {
        RenderMode mode;
        int order;
    };
    // Non-owning. The pointers may dangle while `valid` is false, so they must not be followed
    // before that flag is checked.
    std::vector<Canvas*> roots;
    // Parallel to `roots`: entry i holds the sort fields of root i as they were at the last sort.
    std::vector<Key> keys;
    std::size_t firstOverlay = 0;
    bool valid = false;
    int liveCanvases = 0;
};

DrawOrderCache& Cache() {
    // Never destroyed: canvases that outlive main's statics still leave it safely.
    static auto* cache = new DrawOrderCache();
    return *cache;
}

// Catches direct writes to the public sort fields with one linear pass, which is cheaper than
// sorting on each call.
bool KeysStillHold(const DrawOrderCache& cache) {
    for (std::size_t i = 0; i < cache.roots.size(); ++i) {
        const Canvas* c = cache.roots[i];
        if (c->renderMode != cache.keys[i].mode || c->sortingOrder != cache.keys[i].order) return false;
    }
    return true;
}

struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// `state` is a copy per call, so a group affects its own subtree and not its siblings. A group of
// alpha 0.5 inside another of 0.5 gives its graphics 0.25.
void Collect(const GameObject& object, GroupState state, std::vector<CanvasGraphic>& out) {
    for (const auto& c : object.components()) {
        if (const auto* group = c->As<const CanvasGroup>(); group && group->enabled()) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            state.interactable = state.interactable && group->interactable();
        }
    }
    // A second pass, so that a group covers the graphics on its own object whatever the order of
    // the components.
    for (const auto& c : object.components()) {
        if (auto* graphic = c->As<Graphic>(); graphic && graphic->isActiveAndEnabled())
            out.push_back({graphic, state.alpha, state.blocksRaycasts, state.interactable});
    }
    for (const Transform* child : object.transform().children()) {
        const GameObject& go = child->gameObject();
        // Checking the object's own flag is enough, since the walk reaches it through parents that
        // were already found active.
        if (!go.activeSelf()) continue;
        // A disabled canvas inside this one hides its subtree.
        if (const auto* nested = go.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
        Collect(go, state, out);
    }
}
// Installed on the transform by the first canvas: a moved subtree that holds a canvas may
// change which canvases are roots.
void OnParentChanged(Transform& moved) {
    // The counter is tested first to spare the subtree search when no canvas exists.
    if (Cache().liveCanvases > 0 && moved.gameObject().GetComponentInChildren<Canvas>(true)) Cache().valid = false;
}
}  // namespace

// A canvas's existence decides whether the canvases below it are roots.
Canvas::Canvas() {
    Transform::SetParentChangedHook(&OnParentChanged);
    ++Cache().liveCanvases;
    Cache().valid = false;
}

Canvas::~Canvas() {
    --Cache().liveCanvases;
    // The cache may still hold a pointer to this canvas, so it has to be rebuilt before it is read
    // again.
    Cache().valid = false;
}

// Incremented before use: the first canvas to wake gets 1, and 0 means not woken yet.
void Canvas::Awake() { wakeSerial_ = ++WakeCounter(); }

void Canvas::OnEnable() {
    EventSystem::AddCanvas(*this);
    Cache().valid = false;
}

void Canvas::OnDisable() {
    EventSystem::RemoveCanvas(*this);
    Cache().valid = false;
}

void Canvas::MarkHierarchyChanged() { Cache().valid = false; }

int Canvas::LiveCount() { return Cache().liveCanvases; }

// A disabled canvas above still counts, so disabling a parent does not turn its nested canvases
// into roots.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first hit, so the last canvas found is the
    // outermost.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(&transform()); }

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() { return CachedRootCanvasesInDrawOrder(); }

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& roots) {
    const std::vector<Canvas*>& cached = CachedRootCanvasesInDrawOrder();
    // Copies into the caller's storage, which stays unchanged when the cache is rebuilt later.
    roots.assign(cached.begin(), cached.end());
}

std::size_t Canvas::FirstOverlayInDrawOrder() {
    // Called for its effect: it refreshes the cache, without which the index could belong to an
    // older order.
    CachedRootCanvasesInDrawOrder();
    return Cache().firstOverlay;
}

const std::vector<Canvas*>& Canvas::CachedRootCanvasesInDrawOrder() {
    DrawOrderCache& cache = Cache();
    // `valid` has to be tested first, because KeysStillHold follows the cached pointers.
    if (cache.valid && KeysStillHold(cache)) return cache.roots;
    std::vector<Canvas*>& roots = cache.roots;
    roots.clear();
    for (const Ref<Canvas>& ref : EventSystem::Canvases())
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // World-space canvases sit in the scene; overlays are drawn over it.
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        // The mode outranks the sorting order: a world-space canvas of order 5 still comes before
        // an overlay of order 0.
        if (aOverlay != bOverlay) return !aOverlay;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->wakeSerial_ < b->wakeSerial_;
    });
    cache.keys.clear();
    // Starts at the size, meaning no overlay, and the loop lowers it once. Two world-space roots
    // followed by one overlay give 2.
    cache.firstOverlay = roots.size();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        cache.keys.push_back({roots[i]->renderMode, roots[i]->sortingOrder});
        if (cache.firstOverlay == roots.size() && roots[i]->renderMode == RenderMode::ScreenSpaceOverlay)
            cache.firstOverlay = i;
    }
    cache.valid = true;
    return roots;
}

void Canvas::CollectGraphics(std::vector<CanvasGraphic>& out) const {
    if (!isActiveAndEnabled()) return;
    // Groups above the canvas count too.
    GroupState above;
    // Starts at the parent because Collect handles the groups on the canvas's own object; starting
    // here would apply an alpha of 0.5 twice, giving 0.25.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (const auto* group = c->As<const CanvasGroup>(); group && group->enabled()) {
                above.alpha *= group->alpha;
                above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts();
                above.interactable = above.interactable && group->interactable();
            }
    Collect(gameObject(), above, out);
}

}  // namespace Torvane::Engine
