#include "engine/settings.hpp"

namespace curio::engine {

std::string DefaultAssetsDir() { return CURIO_ASSETS_DIR; }

}  // namespace curio::engine
