#include "engine/version.hpp"

namespace curio::engine {

const char* Version() { return CURIO_VERSION; }

}  // namespace curio::engine
