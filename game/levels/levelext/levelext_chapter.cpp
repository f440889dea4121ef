// The bonus chapter as the rest of the game sees it. Its rooms are not built yet; what the phone layer and the
// analytics already know of it lives here, so the chapter's rooms join without touching the framework.
#include "game/shell/chapters.hpp"

namespace curio::game {

Chapter LevelextChapter() {
  Chapter c;
  c.id = "levelext";
  c.number = 4;
  c.track = "ext";
  c.story = ChapterStory::Bonus;
  c.inventory = "levelext_inv";
  c.start_room = "rm_worldshall4";
  // Its finale closes the list.
  c.milestones = {"win_imprisonment4"};
  c.finale = "win_imprisonment4";
  c.gates = {
      {"ho_barriermagic4", "changedcontrol4", 1},
      {"ho_diligentstudent4", "ladyashouse4", 1},
      {"ho_pastevents4", "worldshall4", 1},
      {"ho_realitycomparison4", "anothersource4", 1},
      {"mg_cleansingfromfilth4", "anothersource4", 1},
      {"mg_forgesounds4", "storagelibrary4", 1},
      {"mg_imprisonment4", "changedcontrol4", 1},
      {"mg_sourceoffilth4", "worldshall4", 1},
      {"rm_anothersource4", "storagecontrol4", 1},
      {"rm_anothersource4", "ladyashouse4", 0},
      {"rm_anotherstore4", "ladyashouse4", 1},
      {"rm_anotherstore4", "changedhall4", 0},
      {"rm_changedcontrol4", "changedhall4", 1},
      {"rm_changedcontrol4", "storagelibrary4", 0},
      {"rm_changedhall4", "anotherstore4", 1},
      {"rm_changedhall4", "changedcontrol4", 0},
      {"rm_ladyashouse4", "anothersource4", 1},
      {"rm_ladyashouse4", "anotherstore4", 0},
      {"rm_magicalforge4", "storagelibrary4", 1},
      {"rm_storagecontrol4", "worldshall4", 1},
      {"rm_storagecontrol4", "anothersource4", 0},
      {"rm_storagelibrary4", "changedcontrol4", 1},
      {"rm_storagelibrary4", "magicalforge4", 0},
      {"rm_worldshall4", "storagecontrol4", 0},
  };
  c.videos = {
      {"anothersource4",
       {{"vid_anothersource4_trap4", "1.334"},
        {"vid_anothersource4_trip4", "1.334"},
        {"vid_anothersource4_purification4", "1.334"}}},
      {"anotherstore4", {{"vid_anotherstore4_returnbymotorbike4", "1.334"}}},
      // Scene data places this one at its own size.
      {"changedcontrol4", {{"vid_changedcontrol4_outro4", "1.334"}, {"vid_changedcontrol4_barrier_destruction", "1"}}},
      {"ladyashouse4", {{"vid_ladyashouse4_portaltostore4", "1.334"}}},
      {"storagelibrary4", {{"vid_storagelibrary4_gotoforge4", "1.334"}}},
      {"worldshall4", {{"vid_worldshall4_intro4", "1.334"}, {"vid_worldshall4_portalfailure4", "1.334"}}},
  };
  c.map_rooms = {"worldshall4",  "storagecontrol4", "anothersource4",  "ladyashouse4", "anotherstore4",
                 "changedhall4", "changedcontrol4", "storagelibrary4", "magicalforge4"};
  return c;
}

}  // namespace curio::game
