// The autoplay bot in the whole game, before a message a player can meet in a chapter: it closes the message by its
// button and plays on.
#include <gtest/gtest.h>

#include "game/cheats/bot.hpp"
#include "support/whole_game.hpp"

namespace curio::test {
namespace {

constexpr const char* kMessageWindow = "wnd_dialog_common";

class BotMessages : public WholeGameTest {
 protected:
  void SetUp() override {
    engine.settings.cheat = true;
    WholeGameTest::SetUp();
  }
  bool MessageUp() {
    const std::vector<std::string> open = game.interface.widgets.window.Stack();
    return std::find(open.begin(), open.end(), kMessageWindow) != open.end();
  }
};

TEST_F(BotMessages, ANoticeOfTheMessageDialogOverTheRoomIsClosedByItsButton) {
  for (const char* notice : {"savefailed", "noaudio", "profilemended"}) {
    SCOPED_TRACE(notice);
    LoadChapterWith("level1", "rm_policestation1", OpeningRow);
    {
      engine::Engine::Dispatch guard(engine);
      game.common.DialogWindowShow("common", notice, false);
    }
    Advance(1);
    ASSERT_TRUE(MessageUp());
    auto* bot = engine.modules.Get<game::BotController>(game::BotController::kName);
    ASSERT_NE(bot, nullptr);
    bot->BotStart();
    for (int i = 0; i < 20 && MessageUp(); ++i) Advance(1);
    EXPECT_FALSE(MessageUp());
    EXPECT_TRUE(bot->Started());
    bot->BotStop();
  }
}

}  // namespace
}  // namespace curio::test
