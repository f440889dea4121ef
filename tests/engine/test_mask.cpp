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
// name, at any depth, are masked; the status and error codes a tester reads stay. The player and the account
// themselves, identifiers, advertising ids, short ids and phone numbers count by whole words only ("hotel" is no
// "tel"), and a status word keeps only its own id readable ("error_id", not "user_status").
TEST(Mask, AccountKeysAreMaskedByTheirShape) {
  const char* const masked_keys[] = {"accountId",      "account_id", "uid",        "player_id",  "PlayerID",
                                     "facebook_id",    "google_sub", "gamer_tag",  "gamertag",   "playerid",
                                     "displayName",    "user-name",  "friend_ids", "login",      "nickname",
                                     "player.handle",  "id2",        "aliases",    "identifier", "playerIdentifier",
                                     "IDFA",           "sid",        "pid",        "oid",        "msisdn",
                                     "mobile",         "tel",        "player",     "account",    "user_status",
                                     "resultPlayerId", "tel_no",     "players"};
  const char* const kept_keys[] = {"status",    "error_code", "errorCode", "result",     "reason",     "source",
                                   "error_id",  "paid",       "platform",  "valid",      "expires",    "hotel",
                                   "telemetry", "inside",     "sides",     "accountant", "motel_rate", "status_id"};
  auto check = [](const char* key, bool masked) {
    const Json reply = {{key, "v1"}, {"profile", {{"links", Json::array({Json{{key, 7}}})}}}};
    const Json out = MaskedFields("Event_Bridge_SignInReply", reply);
    const Json hidden = Json(kMaskedValue);
    EXPECT_EQ(out[key], masked ? hidden : Json("v1")) << key;
    EXPECT_EQ(out["profile"]["links"][0][key], masked ? hidden : Json(7)) << key << " nested";
    // The same key in a line of text that is not JSON.
    const std::string text = std::string(key) + "=v1 next";
    EXPECT_EQ(MaskedText(text, "Event_Bridge_SignInReply"), masked ? std::string(key) + "=*** next" : text) << key;
    // Elsewhere the game's own ids and names stay.
    EXPECT_EQ(MaskedFields("Event_Level_Start", reply), reply) << key;
  };
  for (const char* key : masked_keys) check(key, true);
  for (const char* key : kept_keys) check(key, false);
}

// Fields that do not parse as JSON: the values under the account's keys are masked in every form a text writes a
// pair, a value that is an object or a list whole.
TEST(Mask, AccountPairsInTextAreMaskedInEveryForm) {
  struct Case {
    const char* text;
    const char* masked;
  } cases[] = {
      {"accountId=123 next", "accountId=*** next"},
      {"player_id: 123, next", "player_id: ***, next"},
      {R"({"sid": "a b", "status": "ok")", R"({"sid": "***", "status": "ok")"},
      {R"({'playerIdentifier': 'a b', 'result': 'ok')", R"({'playerIdentifier': '***', 'result': 'ok')"},
      {R"(payload "{\"uid\": \"42\", \"ok\": 1}")", R"(payload "{\"uid\": \"***\", \"ok\": 1}")"},
      {R"({"friend_ids": [1, 2, 3], "result": "ok")", R"({"friend_ids": ***, "result": "ok")"},
      {R"({"player": {"name": "Ann", "level": {"n": 2}}, "code": 7)", R"({"player": ***, "code": 7)"},
      {R"({"aliases": ["Ann", "A]"])", R"({"aliases": ***)"},
      {R"({"account": {"tel": "555")", R"({"account": ***)"},
      {"hotel=Grand telemetry=on tel=555", "hotel=Grand telemetry=on tel=***"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskedText(c.text, "Event_Bridge_SignInReply"), c.masked) << c.text;
}

}  // namespace
}  // namespace curio::engine
