#pragma once
#include <string>
#include <vector>

namespace curio::engine {

class Engine;

// Compiles, a few files at a time on threads of their own, the scene files of the registered modules among
// `module_paths` that this process has never compiled, so that the loads of those modules that follow read and
// parse nothing. Logs nothing: each load tells what it would tell without this, and a file compiled before is left
// to its load, which looks at it as it always does.
void PrepareSceneFiles(Engine& engine, const std::vector<std::string>& module_paths);

}  // namespace curio::engine
