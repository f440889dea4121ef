// The strategy guide is a hardcore player's only help: each chapter's pages walk its progress rows in story order,
// every step a player takes is named on a page of the room it is taken in, with the zone that holds it, and every
// target those names stand for is in the chapter's scene.
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level1/level1_chapter.hpp"
#include "game/levels/level2/level2_chapter.hpp"
#include "game/levels/level3/level3_chapter.hpp"
#include "game/shell/track.hpp"
#include "support/chapter_fixture.hpp"

namespace curio::test {
namespace {

using engine::Json;

// A text as the guide's words compare: lower case letters only, so "letter opener" and "doll's eye" read as the
// names "letteropener" and "dollseye".
std::string GuideLetters(const std::string& text) {
  std::string out;
  for (unsigned char c : text)
    if (std::isalpha(c)) out += static_cast<char>(std::tolower(c));
  return out;
}

// A few scene names are misspelt; the guide writes the words.
std::string GuideSpelt(const std::string& name) { return name == "amuletshiled" ? "amuletshield" : name; }

std::vector<std::string> GuideTokens(const std::string& name) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t us = name.find('_'); us != std::string::npos; at = us + 1, us = name.find('_', at))
    out.push_back(name.substr(at, us - at));
  out.push_back(name.substr(at));
  return out;
}

std::string GuideNoDigits(std::string s) {
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// What a player sees of a scene or mini-game: its name without the kind ("hopersonalfile1" is the personal file,
// "accounting1ho" the accounting puzzle).
std::string GuideSceneWord(std::string s) {
  s = GuideNoDigits(s);
  if (s.ends_with("ho")) s = GuideNoDigits(s.substr(0, s.size() - 2));
  if (s.rfind("ho", 0) == 0 || s.rfind("mg", 0) == 0) s = s.substr(2);
  return s;
}

// The thing a step names: the item of a pick-up or use, the object clicked, the scene opened or won, the person
// a conversation is held with.
std::string GuideStepWord(const std::string& event) {
  const std::vector<std::string> t = GuideTokens(event);
  if (t.size() < 2) return {};
  const std::string& kind = t[0];
  if (kind == "dlg" || kind == "see") {
    size_t i = 2;
    if (i < t.size() && t[i] == "inv") ++i;
    return i < t.size() ? GuideNoDigits(t[i]) : std::string();
  }
  if (kind == "opn" || kind == "win") return GuideSceneWord(t[1]);
  return GuideNoDigits(t[1]);
}

// The zoom zone or close-up a descriptor leads through, as a player names it: "zz_brokenmirror1" is the broken
// mirror, "deploy_inv_hiddencamera1" the hidden camera's close-up.
std::string GuideZoneWord(const Json& d) {
  const std::string zz = d.value("zz", std::string());
  if (zz.rfind("zz_", 0) == 0) return GuideSceneWord(zz.substr(3));
  if (zz.rfind("deploy_inv_", 0) == 0) return GuideNoDigits(zz.substr(11));
  return {};
}

struct GuideBookPage {
  std::string room;     // the room the page is about: its first line names it before a colon
  std::string letters;  // the page's words
  size_t number = 0;    // in the chapter, from 1
};

class GuideBook : public ChapterTest, public ::testing::WithParamInterface<int> {
 protected:
  GuideBook() : ChapterTest("level" + std::to_string(GetParam())) {}

  // The chapter's pages of the book: the chapter of the book whose header starts "Chapter <n>".
  std::vector<GuideBookPage> Pages(const game::Chapter& chapter) {
    std::vector<GuideBookPage> pages;
    const auto book = engine.guide.Read("assets/guide/book.xml");
    if (!book) {
      ADD_FAILURE() << engine.guide.LastError();
      return pages;
    }
    const std::string header = "Chapter " + std::to_string(GetParam());
    for (const engine::GuideChapter& c : book->chapters) {
      if (c.header != header && c.header.rfind(header + ":", 0) != 0) continue;
      for (const engine::GuidePage& p : c.pages) {
        GuideBookPage page;
        page.number = pages.size() + 1;
        const std::string first = p.text.substr(0, p.text.find("&nl&"));
        const std::string place = first.substr(0, first.find(':'));
        // "Ladya's house" is the room rm_ladyashouse2.
        for (const std::string& room : chapter.ModuleNames())
          if (room.rfind("rm_", 0) == 0 && GuideNoDigits(room.substr(3)) == GuideLetters(place)) page.room = room;
        EXPECT_FALSE(page.room.empty()) << header << ", page " << page.number
                                        << " names no room of the chapter: " << first;
        page.letters = GuideLetters(p.text);
        pages.push_back(page);
      }
    }
    return pages;
  }
};

TEST_P(GuideBook, PagesWalkTheRowsInStoryOrderNamingWhatTheRoomShows) {
  Enter();
  const game::Chapter* chapter = game.chapters.Find("level" + std::to_string(GetParam()));
  ASSERT_NE(chapter, nullptr);
  ASSERT_NE(chapter->progress_rows, nullptr);
  const std::vector<GuideBookPage> pages = Pages(*chapter);
  ASSERT_FALSE(pages.empty()) << "the book has no chapter \"Chapter " << GetParam() << "\"";
  std::set<std::string> rooms;
  for (const std::string& m : chapter->ModuleNames())
    if (m.rfind("rm_", 0) == 0) rooms.insert(m);
  const Json& hints = game.rules.hint;
  size_t at = 0;  // the page the walk has reached
  size_t steps = 0;
  for (const game::ProgressRow& row : chapter->progress_rows()) {
    const std::string& e = row.event;
    // The finds of the bonus rooms are no story step; a step without a hint is none a player takes.
    if (e.rfind("get_collect_", 0) == 0 || e.rfind("get_screensaver_", 0) == 0) continue;
    if (!hints.is_object() || !hints.contains(e) || !hints[e].is_object() || !hints[e].contains("type")) continue;
    const Json& d = hints[e];
    SCOPED_TRACE(e);
    // Every target the step names is in the scene. A room's opening is the arrival there, which the story
    // brings about (a transfer video, as often as a gate), and is no target a player looks for.
    const std::vector<std::string> event_tokens = GuideTokens(e);
    const bool arrival = game::Prefix(e) == "opn" && event_tokens.size() == 2 && rooms.count("rm_" + event_tokens[1]);
    for (const char* key : {"get_obj", "use_obj", "use_place", "clk_obj", "zz_gate"}) {
      const std::string target = d.value(key, std::string());
      if (!arrival && !target.empty() && target != "obj_int_button_skull") {
        EXPECT_TRUE(engine.scene.Exists(target)) << target << " is no object";
      }
    }
    std::string word = GuideStepWord(e);
    // A room's name is its own ("opn_housebasement3" is the house basement, no scene).
    if (arrival) word = GuideNoDigits(event_tokens[1]);
    // What a story step shows is the object it is started by ("obj_policestation1_task_1_1": the task note).
    if (const std::vector<std::string> t = GuideTokens(d.value("clk_obj", std::string()));
        game::Prefix(e) == "see" && t.size() > 2 && t[1] != "int")
      word = GuideSceneWord(t[2] == "clk" && t.size() > 3 ? t[3] : t[2]);
    std::vector<std::string> words = {GuideSpelt(word)};
    if (const std::string zone = GuideZoneWord(d); !zone.empty()) words.push_back(zone);
    // The one way on that no room shows: the cameo button on the strip.
    if (d.value("room", std::string()) == "int_button_skull") words.push_back("cameo");
    // A step taken in a room is told on a page of that room; a chapter-wide step or one inside a close-up may be
    // told on any page.
    const std::string room = rooms.count(row.owner) ? row.owner : std::string();
    auto tells = [&](const GuideBookPage& p) {
      if (!room.empty() && p.room != room) return false;
      for (const std::string& w : words)
        if (p.letters.find(w) == std::string::npos) return false;
      return true;
    };
    size_t found = at;
    while (found < pages.size() && !tells(pages[found])) ++found;
    if (found == pages.size()) {
      std::string said;
      for (const std::string& w : words) said += " \"" + w + "\"";
      ADD_FAILURE() << "no page from page " << pages[at].number << " on names" << said
                    << (room.empty() ? std::string() : " in " + room);
      continue;
    }
    at = found;
    ++steps;
  }
  EXPECT_GT(steps, 50u);
}

INSTANTIATE_TEST_SUITE_P(EveryChapter, GuideBook, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace curio::test
