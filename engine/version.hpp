#pragma once

namespace curio::engine {

// The version of this package ("major.minor.patch"), as the build was configured.
const char* Version();

}  // namespace curio::engine
