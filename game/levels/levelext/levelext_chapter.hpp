#pragma once
// The bonus chapter ("levelext"): its description, which its one level module starts and which registers its
// modules, and the progress rows the description hands on.
#include <vector>

#include "game/shell/chapters.hpp"

namespace curio::game {

// The chapter's progress rows in story order (levelext_progress.cpp).
const std::vector<ProgressRow>& LevelextProgressRows();
// The chapter's description (levelext_chapter.cpp), registered in game/register_chapters.cpp.
Chapter LevelextChapter();

}  // namespace curio::game
