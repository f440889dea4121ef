# Installs the public headers under <prefix>/<includedir>/curio/, so a host includes <curio/engine/engine.hpp> and
# <curio/game/...>. Their own includes of "engine/..." and "game/..." are written as "curio/engine/..." and
# "curio/game/...", so they never pick up a host's own engine/ or game/ folders.
# Expects CURIO_SOURCE_DIR and CURIO_INCLUDE_DIR.
set(dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CURIO_INCLUDE_DIR}/curio")
file(GLOB_RECURSE headers RELATIVE "${CURIO_SOURCE_DIR}" "${CURIO_SOURCE_DIR}/engine/*.hpp" "${CURIO_SOURCE_DIR}/game/*.hpp")
foreach(h IN LISTS headers)
  file(READ "${CURIO_SOURCE_DIR}/${h}" text)
  string(REGEX REPLACE "#include \"(engine|game)/" "#include \"curio/\\1/" text "${text}")
  set(out "${dest}/${h}")
  set(old "")
  if(EXISTS "${out}")
    file(READ "${out}" old)
  endif()
  if(NOT old STREQUAL text)
    message(STATUS "Installing: ${out}")
    file(WRITE "${out}" "${text}")
  else()
    message(STATUS "Up-to-date: ${out}")
  endif()
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${out}")
endforeach()
