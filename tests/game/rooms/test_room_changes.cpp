// The scene change that re-parents an object: it rides on its new parent from where it stands, and a missing
// object or parent leaves the scene as it was, since a final state also runs on a scene a load has changed.
#include "game/rooms/room_changes.hpp"

#include "support/fixture.hpp"

namespace curio::test {
namespace {

class RoomChangesAttach : public EngineTest {};

TEST_F(RoomChangesAttach, AnObjectRidesOnItsNewParentFromWhereItStandsAndMissingOnesChangeNothing) {
  auto& s = engine.scene;
  Make("anm_attach_carrier").x = 300;
  s.At("anm_attach_carrier").y = 100;
  Make("anm_attach_stars").x = 320;
  s.At("anm_attach_stars").y = 150;
  game::Apply(engine, {game::Attach("anm_attach_stars", "anm_attach_carrier")});
  EXPECT_EQ(s.ParentName("anm_attach_stars"), "anm_attach_carrier");
  EXPECT_DOUBLE_EQ(s.PositionIn("anm_attach_stars").x, 320);
  EXPECT_DOUBLE_EQ(s.PositionIn("anm_attach_stars").y, 150);
  // It moves with its parent.
  s.At("anm_attach_carrier").x = 400;
  EXPECT_DOUBLE_EQ(s.PositionIn("anm_attach_stars").x, 420);

  game::Apply(engine, {game::Attach("anm_attach_stars", "anm_attach_gone"),
                       game::Attach("anm_attach_none", "anm_attach_carrier")});
  EXPECT_EQ(s.ParentName("anm_attach_stars"), "anm_attach_carrier");
  EXPECT_FALSE(s.Exists("anm_attach_none"));
  // Deleting the parent takes it along.
  game::Apply(engine, {game::Del("anm_attach_carrier")});
  EXPECT_FALSE(s.Exists("anm_attach_stars"));
}

}  // namespace
}  // namespace curio::test
