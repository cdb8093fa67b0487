#include "support/paths.h"

// Only this file sees the build's paths, so the other test sources compile the same in
// every checkout and stay in the compiler cache.
namespace Torvane::Testing {

std::filesystem::path SourceDir() { return TORVANE_SOURCE_DIR; }
std::filesystem::path TorvaneBinary() { return TORVANE_BINARY; }

}  // namespace Torvane::Testing
