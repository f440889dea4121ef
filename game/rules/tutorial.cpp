/*
 * Decides which tutorial page may appear and records what the player has seen. SetParams creates
 * the saved record, TutorialShow checks a page against it and hands it to the interface, and
 * Tutorial_Click applies the pressed button and leads on to the next page. These steps share the
 * record's start, done and no values, its currentpage and a shown mark per page. Record finds it
 * anew for each operation, as the place depends on the current progress type.
 */
#include "game/rules/tutorial.hpp"

#include <algorithm>
#include <optional>

#include "engine/engine.hpp"
#include "game/shell/track.hpp"

namespace curio::game {

namespace {
constexpr const char* kButtonLeft = "obj_int_tutorial_buttons_left";
constexpr const char* kButtonMid = "obj_int_tutorial_buttons_mid";
constexpr const char* kButtonRight = "obj_int_tutorial_buttons_right";
constexpr const char* kTapObject = "obj_int_tutorial_clk";
constexpr const char* kDialogPage = "tutorial_dialog";

Json PageRecord(const TutorialPage& row) {
  Json page = {{"shown", 0}, {"noskip", row.noskip}, {"posx", row.x}, {"posy", row.y}, {"input", row.input}};
  // next, arrows, target and attach are written only when they hold something; readers take an
  // absent key as none.
  if (!row.next.empty()) page["next"] = row.next;
  if (row.arrows.size() > 0) {
    Json arrows = Json::array();
    for (const TutorialArrow& a : row.arrows) {
      Json arrow = {{"pos_x", a.x}, {"pos_y", a.y}, {"ang", a.angle}};
      if (!a.target.empty()) arrow["target"] = a.target;
      if (a.attach) arrow["attach"] = true;
      arrows.push_back(std::move(arrow));
    }
    page["arrows"] = std::move(arrows);
  }
  return page;
}

enum class Answer { Yes, No, SkipAll, Other };

// The order decides for ids that fit several tests: "yes" or "empty" wins over "no", and "no" over
// "skipall".
Answer Classify(const std::string& id) {
  if (Contains(id, "yes") || Contains(id, "empty")) return Answer::Yes;
  if (Contains(id, "no")) return Answer::No;
  if (Contains(id, "skipall")) return Answer::SkipAll;
  return Answer::Other;
}
}  // namespace

Json TutorialRules::NewRecord() const {
  // One table holds the pages of all chapters, keyed by name, so a name used in two chapters has
  // one entry and one shown mark, with the later row's values.
  Json pages = Json::object();
  for (const Chapter& chapter : game_.chapters.All())
    for (const TutorialPage& row : game_.chapters.TutorialOf(chapter)) pages[row.name] = PageRecord(row);
  return {{"done", 0}, {"start", 0}, {"state", {{"no", 0}, {"currentpage", kStartPage}, {"pages", std::move(pages)}}}};
}

namespace {
// A record with its state table; null for none.
Json* TutorialRecordIn(Json* track, const char* entry) {
  if (!track) return nullptr;
  Json* rec = state::Find(*track, entry);
  if (!rec || !rec->is_object()) return nullptr;
  // A record without a state table counts as none, because the callers index "state" without
  // checking it.
  const Json* st = state::Find(*rec, "state");
  return st && st->is_object() ? rec : nullptr;
}
}  // namespace

Json* TutorialRules::Record() {
  Json* track = CurrentTrack(game_);
  if (!track) return nullptr;
  const std::string& type = game_.prg.current;
  // The bonus chapter's track shares the main story's record itself: the saved file holds one record, so what
  // either story shows counts for both, across saves and loads too.
  if (type == "ext")
    if (Json* shared = TutorialRecordIn(state::Track(game_.kelm_global(), "std"), kEntry)) return shared;
  // The timed search has an entry of its own, so its answers and shown pages do not touch the
  // story's record.
  return TutorialRecordIn(track, type == "scr" ? kEntryScr : kEntry);
}

void TutorialRules::SetParams() {
  // An existing record is left as it is, which keeps the player's progress on a later call.
  if (Record()) return;
  Json* track = CurrentTrack(game_);
  // Without a main story record the bonus chapter has no tutorial: it has no pages of its own.
  if (!track || game_.prg.current == "ext") return;
  (*track)[game_.prg.current == "scr" ? kEntryScr : kEntry] = NewRecord();
}

// Undoes what an earlier page may have left on the buttons, then hides the middle one unless no is
// 0.
void TutorialRules::ReadyButtons(int no) {
  auto& scene = game_.engine.scene;
  for (const char* b : {kButtonLeft, kButtonMid, kButtonRight}) {
    if (engine::Object* o = scene.Find(b)) {
      o->input = true;
      o->visible = true;
    }
  }
  if (engine::Object* tap = scene.Find(kTapObject)) {
    tap->input = false;
    scene.Detach(kTapObject);
  }
  if (no != 0) {
    if (engine::Object* mid = scene.Find(kButtonMid)) {
      mid->visible = false;
      mid->input = false;
    }
  }
}

void TutorialRules::TutorialShow(const std::string& page) {
  const std::string& type = game_.prg.current;
  const bool scr = type == "scr";
  Json* rec = Record();
  if (!scr) {
    const int mode = GameMode(game_);
    // Outside the timed search a page needs mode 0, or mode 3 with the tutorial switch on. The
    // search skips this test and the start and done tests below.
    if (!(mode == 0 || (mode == 3 && CustomSwitch(game_, "tutorial")))) return;
    if (type != "std" && type != "ext") return;
    if (!rec) return;
    const bool started = state::Num(*rec, "start") == 1;
    const bool done = state::Num(*rec, "done") == 1;
    // Before the start only the start page passes; after it, pages pass until the tutorial is
    // done.
    if (!((page == kStartPage && !started) || (started && !done))) return;
  } else if (!rec) {
    return;
  }
  Json& st = (*rec)["state"];
  const int no = state::Int(st, "no");
  // The timed search never offers to decline.
  ReadyButtons(scr ? 1 : no);
  const Json* pages = state::Find(st, "pages");
  const Json* pg = pages ? state::Find(*pages, page) : nullptr;
  if (!pg || !pg->is_object()) return;
  // With no at 0 any page passes, at 1 only a noskip page, at -1 none. A page already shown is
  // refused in each case, so repeated requests are harmless.
  if (!(no == 0 || state::Flag(*pg, "noskip")) || no == -1 || state::Num(*pg, "shown") == 1) return;
  const Json* arrows = state::Find(*pg, "arrows");
  // The chapters share one page table: a page whose arrow points at an object this chapter does not have would
  // point at nothing, so it is not shown.
  if (arrows && arrows->is_array())
    for (const Json& arrow : *arrows) {
      const std::string target = state::Text(arrow, "target");
      if (target.empty() || game_.engine.scene.Exists(target)) continue;
      game_.engine.log.Write("Tutorial: the page " + page + " is not shown, its target " + target +
                             " is not in the chapter");
      return;
    }
  // Written only once nothing can refuse the page any more: Tutorial_Click credits its answer to
  // this name, and the timed search reads it to learn whether its page came up.
  st["currentpage"] = page;
  game_.interface.TutorialShow("str_" + page, state::Flag(*pg, "input"),
                               Point{state::Num(*pg, "posx", 512), state::Num(*pg, "posy", 384)},
                               arrows ? *arrows : Json(), false);
}

// Variants of the screensaver and collectible pages share one mark, so seeing one of them also
// settles the common page.
void TutorialRules::MarkShown(const std::string& page) {
  if (Contains(page, "screensavers"))
    TutorialSetShown("tutorial_screensavers");
  else if (Contains(page, "collectibles"))
    TutorialSetShown("tutorial_collectibles");
  else
    TutorialSetShown(page);
}

void TutorialRules::Tutorial_Click(const std::string& button_id) {
  Json* rec = Record();
  if (!rec) return;
  Json& st = (*rec)["state"];
  // Read before anything else is shown, because TutorialShow overwrites currentpage and the mark
  // and the next page belong to the page that was clicked.
  const std::string page = state::Text(st, "currentpage");
  const Answer answer = Classify(button_id);
  switch (answer) {
    case Answer::Yes: {
      game_.interface.TutorialHide(false);
      MarkShown(page);
      // Start is set before the dialogue page is requested; TutorialShow would refuse that page
      // while the tutorial has not started.
      if (state::Num(*rec, "start") != 1) {
        (*rec)["start"] = 1;
        // In a chapter whose tutorial has the dialogue page, that page follows the start.
        const Chapter* chapter = game_.prg.current == "std" ? CurrentChapter(game_) : nullptr;
        const std::vector<TutorialPage>* pages = chapter ? &game_.chapters.TutorialOf(*chapter) : nullptr;
        if (pages &&
            std::any_of(pages->begin(), pages->end(), [](const TutorialPage& p) { return p.name == kDialogPage; }))
          TutorialShow(kDialogPage);
      }
      break;
    }
    case Answer::No:
      (*rec)["start"] = 1;
      // Declining still counts as a start, so noskip pages can appear later.
      st["no"] = 1;
      game_.interface.TutorialHide(false);
      MarkShown(page);
      break;
    case Answer::SkipAll:
      (*rec)["start"] = 1;
      // Both no = -1 and done are needed: the story is stopped by done, but the timed search does
      // not test it and is stopped by -1. The lookup of the next page below therefore shows
      // nothing after this answer.
      st["no"] = -1;
      game_.interface.TutorialHide(false);
      MarkShown(page);
      (*rec)["done"] = 1;
      break;
    case Answer::Other:
      break;
  }
  // The record may have been replaced by a page shown above; read the next page afresh.
  if (Json* now = Record()) {
    const Json* pages = state::Find((*now)["state"], "pages");
    const Json* pg = pages ? state::Find(*pages, page) : nullptr;
    const std::string next = pg ? state::Text(*pg, "next") : std::string();
    if (!next.empty()) TutorialShow(next);
  }
}

void TutorialRules::TutorialSetShown(const std::string& page) {
  Json* rec = Record();
  if (!rec) return;
  Json* pages = state::Find((*rec)["state"], "pages");
  Json* pg = pages ? state::Find(*pages, page) : nullptr;
  // A page missing from the table is ignored rather than added.
  if (pg && pg->is_object()) (*pg)["shown"] = 1;
}

bool TutorialRules::IsTutorialStart() {
  const Json* rec = Record();
  return rec && state::Num(*rec, "start") == 1;
}

bool TutorialRules::IsTutorialDone() {
  const Json* rec = Record();
  return rec && state::Num(*rec, "done") == 1;
}

bool TutorialRules::IsTutorialShown(const std::string& page) {
  // In "exp" no page counts as shown, whatever a record says. A missing record or page gives false
  // as well, so false does not promise that the page can still be shown.
  if (game_.prg.current == "exp") return false;
  Json* rec = Record();
  if (!rec) return false;
  const Json* pages = state::Find((*rec)["state"], "pages");
  const Json* pg = pages ? state::Find(*pages, page) : nullptr;
  return pg && state::Num(*pg, "shown") == 1;
}

}  // namespace curio::game
