// The date and time card that every level carries: it darkens the room, fades in, types its captions letter by
// letter, waits for the click and lights the room again as it closes.
#include "game/screen/int_datetime.hpp"
#include "tests/game/screen/optional_fixture.hpp"

namespace curio::test {
namespace {

using game::IntDatetime;

class DatetimeCard : public OptionalWidgetTest {
 protected:
  int ends = 0;
  void SetUp() override {
    OptionalWidgetTest::SetUp();
    PlayChapter();
    engine.audio.SetDefaultLength(10000);
    engine.strings.Set("str_datetime_day", "Пятница");  // 7 letters in 14 bytes
    engine.strings.Set("str_datetime_hour", "10:45");
  }
  void ShowCard(const std::string& date, const std::string& time, bool with_end = true) {
    game.int_.ShowDatetime(date, time, with_end ? game::Callback([this] { ++ends; }) : game::Callback());
  }
  engine::Object& Room() { return engine.scene.At("rm_a"); }
  const std::string& Text(const char* caption) { return engine.scene.At(caption).text; }
  std::string Key(const char* caption) { return engine.scene.At(caption).text_key; }
};

TEST_F(DatetimeCard, EveryLevelCarriesItHiddenAboveTheInterfaceAndBelowTheLock) {
  ASSERT_TRUE(engine.scene.Exists(IntDatetime::kName));
  EXPECT_EQ(engine.scene.ParentName(IntDatetime::kName), game.interface.originhub);
  EXPECT_EQ(engine.scene.At(IntDatetime::kName).z, 1480);
  EXPECT_EQ(Alpha(IntDatetime::kCard), 0);
  EXPECT_FALSE(Input(IntDatetime::kCard));
  // A second level start carries it again.
  Goto("rm_b");
  Reload();
  EXPECT_TRUE(game.interface.IsAdded(game::InterfaceWidget_Datetime));
  EXPECT_EQ(engine.scene.At(IntDatetime::kName).z, 1480);
}

TEST_F(DatetimeCard, TypesTheDateThenTheTimeEachInOneSecondAndWaitsForTheClick) {
  ShowCard("day", "hour");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Room().r, 0);  // black at once
  EXPECT_EQ(Room().b, 0);
  Advance(0.301);
  EXPECT_EQ(Alpha(IntDatetime::kCard), 1);
  EXPECT_TRUE(engine.audio.IsPlaying("audio/aud_type"));
  // Typed by letter: a two-byte letter never shows by half.
  for (int step = 0; step < 7; ++step) {
    EXPECT_EQ(Text(IntDatetime::kDate).size() % 2, 0u) << Text(IntDatetime::kDate);
    Advance(0.1);
  }
  EXPECT_TRUE(Locked());
  Advance(0.31);  // the date is done after 1 s, and the time types now
  EXPECT_EQ(Key(IntDatetime::kDate), "str_datetime_day");
  EXPECT_FALSE(Text(IntDatetime::kTime).empty());
  EXPECT_FALSE(Input(IntDatetime::kCard));
  Advance(1.0);
  EXPECT_EQ(Key(IntDatetime::kTime), "str_datetime_hour");
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Input(IntDatetime::kCard));

  engine.input.TapObject(IntDatetime::kCard);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Input(IntDatetime::kCard));
  Advance(0.15);
  EXPECT_NEAR(Room().g, 0.5, 0.01);  // lit again over 0.3 s
  EXPECT_EQ(ends, 0);
  Advance(0.16);
  EXPECT_EQ(Room().r, 1);
  EXPECT_EQ(Alpha(IntDatetime::kCard), 0);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(ends, 1);
}

TEST_F(DatetimeCard, WithoutADateNothingIsTypedAndADateAloneLeavesTheTimeAsItWas) {
  struct Case {
    const char *date, *time;
    double wait_for_click;  // when the card takes the click
    const char* time_key;   // what the time caption holds then
  } cases[] = {
      {"", "hour", 0.3, "str_old_time"},  // a time without a date is not typed
      {"day", "", 1.3, "str_old_time"},   // a date alone types only the date
      {"day", "hour", 2.3, "str_datetime_hour"},
  };
  for (const Case& c : cases) {
    engine.scene.At(IntDatetime::kTime).text_key = "str_old_time";
    ShowCard(c.date, c.time, false);
    Advance(c.wait_for_click - 0.05);
    EXPECT_FALSE(Input(IntDatetime::kCard)) << c.date << "|" << c.time;
    Advance(0.06);
    EXPECT_TRUE(Input(IntDatetime::kCard)) << c.date << "|" << c.time;
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Key(IntDatetime::kTime), c.time_key) << c.date << "|" << c.time;
    // A close without a close action only hides the card and lights the room.
    engine.input.TapObject(IntDatetime::kCard);
    Advance(0.31);
    EXPECT_EQ(Alpha(IntDatetime::kCard), 0);
    EXPECT_EQ(Room().r, 1);
  }
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace curio::test
