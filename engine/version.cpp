/*
 * Returns the version macro's value as compiled into this source file.
 */
#include "engine/version.hpp"

namespace curio::engine {

const char* Version() { return CURIO_VERSION_STRING; }

}  // namespace curio::engine
