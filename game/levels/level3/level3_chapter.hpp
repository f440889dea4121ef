#pragma once
// Chapter 3 ("level3"): its description, which its one level module starts and which registers its modules, and
// the progress rows the description hands on.
#include <vector>

#include "game/shell/chapters.hpp"

namespace curio::game {

// The chapter's progress rows in story order (level3_progress.cpp).
const std::vector<ProgressRow>& Level3ProgressRows();
// The chapter's description (level3_chapter.cpp), registered in game/register_chapters.cpp.
Chapter Level3Chapter();

}  // namespace curio::game
