// The tests play the data of the source tree they were built from; an installed library knows no such tree. A run
// of the test program with CURIO_TESTS_OWN_DEFAULT_DATA set leaves the library's own default in place, for the
// test that looks at it.
#include <cstdlib>

#include "engine/settings.hpp"

namespace {

[[maybe_unused]] const bool kTestsPlayTheSourceData =
    std::getenv("CURIO_TESTS_OWN_DEFAULT_DATA") != nullptr ||
    (curio::engine::SetDefaultAssetsDir(CURIO_SOURCE_ASSETS_DIR), true);

}  // namespace
