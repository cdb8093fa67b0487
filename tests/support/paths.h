#pragma once

#include <filesystem>

namespace Torvane::Testing {

/// The source tree the tests were built from (resources/, assets/ live there).
std::filesystem::path SourceDir();
/// The built game executable.
std::filesystem::path TorvaneBinary();

}  // namespace Torvane::Testing
