#pragma once
// Chapter 1 ("level1"): its description, which its one level module starts and which registers its modules, and
// the progress rows the description hands on.
#include <vector>

#include "game/shell/chapters.hpp"

namespace curio::game {

// The chapter's progress rows in story order (level1_progress.cpp).
const std::vector<ProgressRow>& Level1ProgressRows();
// The chapter's description (level1_chapter.cpp), registered in game/register_chapters.cpp.
Chapter Level1Chapter();

}  // namespace curio::game
