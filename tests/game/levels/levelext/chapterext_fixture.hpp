#pragma once
// The bonus chapter with its real script, inventory module and scene data, the scripted bridge and a profile
// "Ann" (support/chapter_fixture.hpp), recording the captions. Its steps live in the "ext" track.
#include <memory>
#include <string>
#include <utility>

#include "game/levels/levelext/levelext_chapter.hpp"
#include "game/levels/levelext/mod_levelext_inv.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {

// The close-ups' tests stand in for the rooms that give their items: this stand-in, loaded as the chapter's first
// module, gives each item when its pickup is done, as those rooms do, at once and at a load (the strip holds an
// item once, so a room that gives it too changes nothing).
class PickupsStandInExt : public game::RoomModule {
 public:
  explicit PickupsStandInExt(game::Game& g) : game::RoomModule(g, "ho_pastevents4") { Declare({game::RoomOp::Init}); }
  void Init() override {
    static const char* const kItems[] = {"emptysource4",       "purplecapsule4",   "greencapsule4",  "spellparchments4",
                                         "spellcastersquill4", "magicalstencil4",  "richardsdiary4", "diarykey4",
                                         "gravitystone4",      "clothpouch4",      "needlefile4",    "pointer4",
                                         "laserlens4",         "lasercrystal4",    "aaabattery4",    "incompletetoy4",
                                         "toyhammer4",         "brushwithmastic4", "toygolemshead4", "magicalmolding4"};
    std::vector<std::pair<std::string, std::string>> gives;
    for (const char* i : kItems) gives.emplace_back(std::string("get_") + i, std::string("inv_") + i);
    for (const auto& [event, item] : gives)
      game.cmn.AddSubscriber(
          event,
          [this, event = event, item = item] {
            if (game.cmn.IsEventDone(event)) game.int_.InventoryItemAdd(item, "", "", nullptr);
          },
          "");
  }
};

class ChapterExtTest : public ChapterTest {
 protected:
  ChapterExtTest() : ChapterTest("levelext") {}

  void BeforeStart() override {
    engine.modules.Register(game::ModulePath("levelext", "ho_pastevents4"),
                            [this] { return std::make_unique<PickupsStandInExt>(game); });
  }

  void StandIns() override { RecordCaptions(); }
  game::LevelextInv& inv() { return *engine.modules.Get<game::LevelextInv>(game::LevelextInv::kName); }
  // The chapter's own track, which the rooms fixture's helpers (DoneBefore, Mark, EnterRoom) write.
  engine::Json& track(const std::string& type = "ext") { return ChapterTest::track(type); }
  engine::Json& ext() { return track("ext"); }
  void SetDone(const std::string& event) { ext()[event]["done"] = 1; }
};

}  // namespace curio::test
