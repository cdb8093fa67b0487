# Every dependency is a Debian package (scripts/deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
find_package(SQLite3 REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast/Detour ships no CMake config: headers under <recastnavigation/...>.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(torvane_recast INTERFACE)
target_include_directories(torvane_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(torvane_recast INTERFACE
  ${RECAST_Recast_LIBRARY} ${RECAST_Detour_LIBRARY}
  ${RECAST_DetourCrowd_LIBRARY} ${RECAST_DetourTileCache_LIBRARY})

if(TORVANE_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(TORVANE_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
