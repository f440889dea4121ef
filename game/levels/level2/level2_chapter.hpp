#pragma once
// Chapter 2 ("level2"): its description, which its one level module starts and which registers its modules, and
// the progress rows the description hands on.
#include <vector>

#include "game/shell/chapters.hpp"

namespace curio::game {

// The chapter's progress rows in story order (level2_progress.cpp).
const std::vector<ProgressRow>& Level2ProgressRows();
// The chapter's description (level2_chapter.cpp), registered in game/register_chapters.cpp.
Chapter Level2Chapter();

}  // namespace curio::game
