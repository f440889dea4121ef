#pragma once
// Chapter 3 with its real modules and scene data, the scripted bridge and a profile "Ann"
// (support/chapter_fixture.hpp), recording the captions.
#include "game/levels/level3/level3_chapter.hpp"
#include "game/levels/level3/mod_level3_inv.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {

class Chapter3Test : public ChapterTest {
 protected:
  Chapter3Test() : ChapterTest("level3") {}

  void StandIns() override { RecordCaptions(); }
  game::Level3Inv& inv() { return *engine.modules.Get<game::Level3Inv>(game::Level3Inv::kName); }
};

}  // namespace curio::test
