// The mirrors and rays: the traces of the start and solution layouts, a mirror put down on each kind of cell,
// and the saved layout, whole or damaged.
#include <gtest/gtest.h>

#include "game/levels/level3/mg_elements3/elements_board.hpp"

namespace curio::test {
namespace {

using engine::Json;
using game::BoardCell;
using game::ElementsBoard;
using Put = ElementsBoard::Put;

TEST(ElementsBoard, TheStartLayoutReachesNoTargetAndTheSolutionReachesAll) {
  ElementsBoard b;
  const auto start = b.Trace();
  for (const auto& r : start) EXPECT_FALSE(r.reached) << r.colour;
  // Green turns right at mirror 5 and stops at the barrier beside it; white turns right at mirror 7 and leaves
  // the board; red and blue meet closed sides.
  EXPECT_EQ(start[0].segments, (std::vector<std::string>{"spr_elements3_ray_ver_11_21", "spr_elements3_ray_ver_21_31",
                                                         "spr_elements3_ray_hor_31_32"}));
  EXPECT_EQ(start[1].segments.back(), "spr_elements3_ray_hor_58_59");
  EXPECT_EQ(start[2].segments.back(), "spr_elements3_ray_ver_31_41");
  EXPECT_EQ(start[3].segments.back(), "spr_elements3_ray_ver_58_68");

  b.SetLayout(ElementsBoard::SolutionLayout());
  for (const auto& r : b.Trace()) EXPECT_TRUE(r.reached) << r.colour;
  EXPECT_TRUE(b.AllReached());
  // White's road through four mirrors, ending on its target below (3, 4).
  const auto white = b.Trace()[1].segments;
  EXPECT_EQ(white.front(), "spr_elements3_ray_ver_18_28");
  EXPECT_EQ(white.back(), "spr_elements3_ray_ver_34_44");
}

// A ray that meets another colour's target stops there without reaching anything.
TEST(ElementsBoard, ARayOnAnotherColoursTargetStopsUnreached) {
  ElementsBoard b;
  ElementsBoard::Layout l = ElementsBoard::SolutionLayout();
  // Red's last mirror moved two cells left: red now turns up into the column of green's target.
  l[5][5] = 0;
  l[5][2] = 6;
  b.SetLayout(l);
  const auto rays = b.Trace();
  EXPECT_FALSE(rays[2].reached);
  EXPECT_EQ(rays[2].segments.back(), "spr_elements3_ray_ver_43_53");
  EXPECT_TRUE(rays[0].reached);
  EXPECT_FALSE(b.AllReached());
}

TEST(ElementsBoard, AMirrorPutDownOnEachKindOfCell) {
  struct Case {
    const char* what;
    std::optional<BoardCell> cell;
    Put put;
    BoardCell ends_at;
  };
  // Mirror 1 stands at (1, 3).
  const Case cases[] = {
      {"an empty cell", BoardCell{2, 2}, Put::kPlaced, {2, 2}},
      {"the cell it came from", BoardCell{1, 3}, Put::kPlaced, {1, 3}},
      {"a target", BoardCell{4, 3}, Put::kRefused, {1, 3}},
      {"a barrier", BoardCell{2, 5}, Put::kRefused, {1, 3}},
      {"a source corner", BoardCell{1, 1}, Put::kRefused, {1, 3}},
      {"another mirror", BoardCell{1, 6}, Put::kRefused, {1, 3}},
      {"off the board", std::nullopt, Put::kOff, {1, 3}},
  };
  for (const Case& c : cases) {
    ElementsBoard b;
    ASSERT_TRUE(b.PickUp(1)) << c.what;
    EXPECT_EQ(b.At({1, 3}), 0) << c.what;
    EXPECT_EQ(b.Held(), 1);
    EXPECT_EQ(b.Drop(1, c.cell), c.put) << c.what;
    EXPECT_EQ(b.Find(1), c.ends_at) << c.what;
    EXPECT_FALSE(b.Held()) << c.what;
    EXPECT_EQ(b.At({1, 6}), 8) << c.what;
  }
  // Only the mirror held is put down, and only one is held at a time.
  ElementsBoard b;
  EXPECT_EQ(b.Drop(1, BoardCell{2, 2}), Put::kNone);
  ASSERT_TRUE(b.PickUp(1));
  EXPECT_FALSE(b.PickUp(2));
  EXPECT_EQ(b.Drop(2, BoardCell{2, 2}), Put::kNone);
  EXPECT_EQ(b.Find(2), (BoardCell{6, 7}));
}

TEST(ElementsBoard, TheSavedLayoutComesBackWholeAndADamagedOneIsRefused) {
  ElementsBoard b;
  b.SetLayout(ElementsBoard::SolutionLayout());
  Json entry = Json::object();
  b.Save(entry);
  ElementsBoard back;
  ASSERT_TRUE(back.Load(entry));
  EXPECT_EQ(back.layout(), ElementsBoard::SolutionLayout());

  auto with = [&](auto change) {
    Json e = entry;
    change(e["value"]);
    return e;
  };
  const std::pair<const char*, Json> damaged[] = {
      {"no value", Json::object()},
      {"six rows", with([](Json& v) { v.erase(v.size() - 1); })},
      {"a short row", with([](Json& v) { v[2].erase(0); })},
      {"a text code", with([](Json& v) { v[1][1] = "x"; })},
      {"a mirror twice", with([](Json& v) { v[1][1] = 1; })},
      {"a mirror missing", with([](Json& v) { v[0][3] = 0; })},
      {"a barrier moved", with([](Json& v) { v[1][4] = 0; })},
      {"a target replaced", with([](Json& v) { v[3][2] = 0; })},
      {"a mirror on a target", with([](Json& v) {
         v[3][2] = 1;
         v[0][3] = 0;
       })},
      {"a code past the mirrors", with([](Json& v) { v[1][1] = 10; })},
  };
  for (const auto& [what, e] : damaged) {
    ElementsBoard d;
    EXPECT_FALSE(d.Load(e)) << what;
    EXPECT_EQ(d.layout(), ElementsBoard::StartLayout()) << what;
  }
}

}  // namespace
}  // namespace curio::test
