#include <gtest/gtest.h>

#include "engine/mask.hpp"

namespace curio::engine {
namespace {

TEST(Mask, TextsAreMaskedByKeyAndByValue) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      // Secret keys, in every form a line writes them.
      {R"({"password":"hunter2","result":"ok"})", R"({"password":"***","result":"ok"})"},
      {R"({"Auth_Token" : "a \" b", "x": 1})", R"({"Auth_Token" : "***", "x": 1})"},
      {"password=hunter2&user=ann", "password=***&user=ann"},
      {"pin: 1234, next", "pin: ***, next"},
      {"{password: hunter2", "{password: ***"},
      {R"({"secret":"unclosed)", R"({"secret":"***")"},
      // The account's other secrets: authorisation, session, cookie, refresh, API key, store receipt.
      {R"({"auth":"Bearer abc","Session_Id":"s1","cookie":"c=1","refresh":"r1","apikey":"k1","api_key":"k2",)"
       R"("receipt":"rc","ok":1})",
       R"({"auth":"***","Session_Id":"***","cookie":"***","refresh":"***","apikey":"***","api_key":"***",)"
       R"("receipt":"***","ok":1})"},
      {"Authorization: Bearer abc.def, next", "Authorization: *** ***, next"},
      // A bearer credential by its form, whatever its key.
      {"header bearer abc.def-1 sent", "header bearer *** sent"},
      {R"({"h": "Bearer x"})", R"({"h": "Bearer ***"})"},
      {"bearers of news", "bearers of news"},
      // Values that look like an e-mail address or a token, whatever their key.
      {"mail to ann.lee+x@example.org now", "mail to *** now"},
      {"sent by a8F3kQ9zL2mX7pR4tY6wB1 today", "sent by *** today"},
      // What the game writes stays: names, paths, numbers, an at sign that is no address.
      {"Saved room \"rm_policestation1\" is not a room", "Saved room \"rm_policestation1\" is not a room"},
      {"assets/levels/menu/rm_extra/content/screensaver/screensaver_1/Vesperlore_Brindlemark_1.scr",
       "assets/levels/menu/rm_extra/content/screensaver/screensaver_1/Vesperlore_Brindlemark_1.scr"},
      {"spr_hoidentification1_obj_12 at 1735467890123456789", "spr_hoidentification1_obj_12 at 1735467890123456789"},
      {"@ a@b x@y.z", "@ a@b x@y.z"},
      {"tokens", "tokens"},
      {"no handler: rm_office2.Computer2HoWinAnim does not exist",
       "no handler: rm_office2.Computer2HoWinAnim does not exist"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskedText(c.text), c.masked) << c.text;
}

TEST(Mask, TheAccountMessagesAlsoHideThePlayersNameAndId) {
  const Json reply = {{"source", "fb"},
                      {"result", "complete"},
                      {"username", "Ann Lee"},
                      {"id", 1234567},
                      {"email", "ann@example.org"},
                      {"first_name", "Ann"},
                      {"last_name", "Lee"},
                      {"fullname", "Ann Lee"},
                      {"nested", {{"name", "Ann"}, {"note", "write to ann@example.org"}}}};
  const Json masked = MaskedFields("Event_Bridge_SignInReply", reply);
  EXPECT_EQ(masked, (Json{{"source", "fb"},
                          {"result", "complete"},
                          {"username", "***"},
                          {"id", "***"},
                          {"email", "***"},
                          {"first_name", "***"},
                          {"last_name", "***"},
                          {"fullname", "***"},
                          {"nested", {{"name", "***"}, {"note", "write to ***"}}}}));
  // Elsewhere a name and an id are the game's own (an analytics event's name, a row's id).
  const Json event = {{"name", "ChangeLocation"}, {"id", 3}, {"token", "t"}};
  EXPECT_EQ(MaskedFields("analytics.event", event), (Json{{"name", "ChangeLocation"}, {"id", 3}, {"token", "***"}}));
  EXPECT_EQ(MaskedText(R"({"username": "Ann", "id": 12)", "account.signin"), R"({"username": "***", "id": ***)");
  EXPECT_EQ(MaskedText(R"({"username": "Ann", "id": 12)"), R"({"username": "Ann", "id": 12)");
}

// In an account message a key is read by its shape: the ids, subjects, tags and names of an account under any key
// name, at any depth, are masked; the status and error codes a tester reads stay.
TEST(Mask, AccountKeysAreMaskedByTheirShape) {
  struct Case {
    const char* key;
    bool masked;
  } cases[] = {
      {"accountId", true},     {"account_id", true}, {"uid", true},        {"player_id", true},   {"PlayerID", true},
      {"facebook_id", true},   {"google_sub", true}, {"gamer_tag", true},  {"gamertag", true},    {"playerid", true},
      {"displayName", true},   {"user-name", true},  {"friend_ids", true}, {"login", true},       {"nickname", true},
      {"player.handle", true}, {"id2", true},        {"status", false},    {"error_code", false}, {"errorCode", false},
      {"result", false},       {"reason", false},    {"source", false},    {"error_id", false},   {"paid", false},
      {"platform", false},     {"valid", false},     {"expires", false},
  };
  for (const Case& c : cases) {
    const Json reply = {{c.key, "v1"}, {"profile", {{"links", Json::array({Json{{c.key, 7}}})}}}};
    const Json masked = MaskedFields("Event_Bridge_SignInReply", reply);
    const Json hidden = Json(kMaskedValue);
    EXPECT_EQ(masked[c.key], c.masked ? hidden : Json("v1")) << c.key;
    EXPECT_EQ(masked["profile"]["links"][0][c.key], c.masked ? hidden : Json(7)) << c.key << " nested";
    // The same key in a line of text that is not JSON.
    const std::string text = std::string(c.key) + "=v1 next";
    EXPECT_EQ(MaskedText(text, "Event_Bridge_SignInReply"), c.masked ? std::string(c.key) + "=*** next" : text)
        << c.key;
    // Elsewhere the game's own ids and names stay.
    EXPECT_EQ(MaskedFields("Event_Level_Start", reply), reply) << c.key;
  }
}

}  // namespace
}  // namespace curio::engine
