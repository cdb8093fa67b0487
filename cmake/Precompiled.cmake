# Precompiled headers: the standard and third-party headers that nearly every file includes
# are parsed once per build instead of once per file (about a third of a file's compile time).
# Only headers that never change are precompiled, so editing a game header recompiles what it
# did before. Turn it off (-DTORVANE_PCH=OFF) to check that every file includes what it uses.
option(TORVANE_PCH "Precompile the common standard and third-party headers" ON)

# ccache reuses clang's precompiled headers only without their timestamp.
if(TORVANE_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(torvane_options INTERFACE -Xclang -fno-pch-timestamp)
endif()

set(TORVANE_PCH_HEADERS
  <algorithm> <array> <atomic> <bit> <bitset> <cctype> <cerrno> <charconv> <chrono> <climits>
  <cmath> <concepts> <coroutine> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime> <deque>
  <exception> <filesystem> <fstream> <functional> <initializer_list> <iterator> <limits> <map>
  <memory> <mutex> <new> <numbers> <numeric> <optional> <ostream> <random> <set> <span>
  <sstream> <stdexcept> <string> <string_view> <system_error> <thread> <tuple> <type_traits>
  <typeindex> <typeinfo> <unordered_map> <utility> <vector>
  <fmt/format.h> <fmt/ranges.h>
  <glm/geometric.hpp> <glm/glm.hpp> <glm/gtc/constants.hpp> <glm/gtc/matrix_transform.hpp>
  <glm/gtc/quaternion.hpp> <glm/gtc/type_ptr.hpp> <glm/mat4x4.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)

# torvane_pch_anchor(<anchor> [GTEST]): an object library that compiles the header once, with
# the flags of the code that reuses it (the project's options, fmt, glm; gtest and the test
# options for the tests).
function(torvane_pch_anchor anchor)
  cmake_parse_arguments(A "GTEST" "" "" ${ARGN})
  if(NOT TORVANE_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/pch/${anchor}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the precompiled header of ${anchor}; holds no code.\n")
  endif()
  add_library(${anchor} OBJECT ${source})
  target_link_libraries(${anchor} PRIVATE torvane_options fmt::fmt glm::glm)
  set(headers ${TORVANE_PCH_HEADERS})
  if(A_GTEST)
    target_link_libraries(${anchor} PRIVATE GTest::gtest torvane_test_options)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${anchor} PRIVATE ${headers})
endfunction()

# torvane_pch_directory(<dir> <anchor> [EXCEPT targets...]): every C++ library and executable
# that <dir>'s CMakeLists.txt defines reuses the anchor's header (new targets there pick it up by
# themselves). A target built without fmt must be excepted: the header's fmt differs.
function(torvane_pch_directory dir anchor)
  cmake_parse_arguments(D "" "" "EXCEPT" ${ARGN})
  if(NOT TORVANE_PCH)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" AND NOT target IN_LIST D_EXCEPT)
      target_precompile_headers(${target} REUSE_FROM ${anchor})
    endif()
  endforeach()
endfunction()
