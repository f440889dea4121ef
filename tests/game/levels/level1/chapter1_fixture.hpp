#pragma once
// Chapter 1 with its real modules and scene data, the scripted bridge and a profile "Ann"
// (support/chapter_fixture.hpp).
#include "game/levels/level1/level1_chapter.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {

class Chapter1Test : public ChapterTest {
 protected:
  explicit Chapter1Test(int gamemode = 1) : ChapterTest("level1", gamemode) {}
};

// The same in the first game mode, for fixtures that take their chapter by type.
class Chapter1FirstModeTest : public Chapter1Test {
 protected:
  Chapter1FirstModeTest() : Chapter1Test(0) {}
};

}  // namespace curio::test
