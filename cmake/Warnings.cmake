add_library(torvane_options INTERFACE)
target_compile_options(torvane_options INTERFACE -Wall -Wextra)
if(TORVANE_WERROR)
  target_compile_options(torvane_options INTERFACE -Werror)
endif()
if(TORVANE_SANITIZE)
  target_compile_options(torvane_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(torvane_options INTERFACE -fsanitize=address,undefined)
endif()

# Test code's own optimisation level (the presets set it). Test files are two thirds of a build
# and how fast their own code runs hardly matters; the game's libraries keep the build type's.
set(TORVANE_TEST_OPTIMIZE "" CACHE STRING "Optimisation flag for test sources, e.g. -Og (empty: the build type's)")
add_library(torvane_test_options INTERFACE)
if(TORVANE_TEST_OPTIMIZE)
  target_compile_options(torvane_test_options INTERFACE ${TORVANE_TEST_OPTIMIZE})
endif()
