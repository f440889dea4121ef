#pragma once
// Frames laid out before anything sizes them.
#include <functional>
#include <string>

#include "game/widgets/frame_grid.hpp"

namespace curio::engine {
class Engine;
struct Object;
}  // namespace curio::engine

namespace curio::game {

// Lays out every frame under `root` (the root included) whose lattice spans nothing yet over the box its scene data
// gives it, with the pieces `pieces` answers for it (shrunk to share a box too small for them: the box stays), so
// that no frame is drawn flat before its owner sizes it. A frame laid out already is left as it is. Answers how
// many it laid out.
int LayFramesOverTheirBoxes(engine::Engine& e, const std::string& root,
                            const std::function<GridPieces(const engine::Object&)>& pieces);

}  // namespace curio::game
