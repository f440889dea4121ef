#pragma once
// The package's version. This is the one place it is set: the build reads it from here, and the program, the
// game's log and the installed package all say the same.
#define CURIO_VERSION_MAJOR 1
#define CURIO_VERSION_MINOR 0
#define CURIO_VERSION_PATCH 0

#define CURIO_VERSION_TEXT_(x) #x
#define CURIO_VERSION_TEXT(x) CURIO_VERSION_TEXT_(x)
// "major.minor.patch".
#define CURIO_VERSION_STRING              \
  CURIO_VERSION_TEXT(CURIO_VERSION_MAJOR) \
  "." CURIO_VERSION_TEXT(CURIO_VERSION_MINOR) "." CURIO_VERSION_TEXT(CURIO_VERSION_PATCH)

namespace curio::engine {

// The version of the library the program was linked with (CURIO_VERSION_STRING is the one it was compiled against).
const char* Version();

}  // namespace curio::engine
