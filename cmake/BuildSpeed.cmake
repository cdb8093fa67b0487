# Settings that make a build cheaper without changing what it builds.

# A faster linker where one is installed (scripts/deps installs mold): GNU ld takes about four
# times the CPU for a test executable, more with the sanitizer build's debug sections. mold
# links in the foreground (--no-fork), so a timed build counts its work.
option(TORVANE_FAST_LINKER "Link with mold (or lld) when installed" ON)
if(TORVANE_FAST_LINKER)
  find_program(TORVANE_MOLD ld.mold)
  find_program(TORVANE_LLD ld.lld)
  if(TORVANE_MOLD)
    target_link_options(torvane_options INTERFACE -fuse-ld=mold LINKER:--no-fork)
  elseif(TORVANE_LLD)
    target_link_options(torvane_options INTERFACE -fuse-ld=lld)
  endif()
endif()

# GCC collects its own garbage each time its heap has doubled, from 128 MB on; a test file of
# this project peaks near 700 MB. From 1 GB on, such a file never collects: about an eighth
# less CPU for about a tenth more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(torvane_options INTERFACE --param=ggc-min-heapsize=1048576)
endif()
