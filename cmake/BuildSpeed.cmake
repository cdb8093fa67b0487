# A faster linker where one is installed (scripts/deps installs mold): GNU ld spends most of a
# test executable's link on the sanitizer build's debug sections.
option(TORVANE_FAST_LINKER "Link with mold (or lld) when installed" ON)
if(TORVANE_FAST_LINKER)
  find_program(TORVANE_MOLD ld.mold)
  find_program(TORVANE_LLD ld.lld)
  if(TORVANE_MOLD)
    target_link_options(torvane_options INTERFACE -fuse-ld=mold)
  elseif(TORVANE_LLD)
    target_link_options(torvane_options INTERFACE -fuse-ld=lld)
  endif()
endif()
