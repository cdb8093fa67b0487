#include "engine/render/mesh_renderer.h"

// Renderers are data for the front end; the class keeps its file pair for the build's globs.
