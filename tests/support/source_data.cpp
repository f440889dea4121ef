// The tests play the data of the source tree they were built from; an installed library knows no such tree.
#include "engine/settings.hpp"

namespace {

[[maybe_unused]] const bool kTestsPlayTheSourceData =
    (curio::engine::SetDefaultAssetsDir(CURIO_SOURCE_ASSETS_DIR), true);

}  // namespace
