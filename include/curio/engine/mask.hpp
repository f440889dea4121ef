#pragma once
#include <string>
#include <string_view>

#include <curio/engine/json.hpp>

namespace curio::engine {

// What stands in for a masked value.
inline constexpr const char* kMaskedValue = "***";

// Whether a field of that name holds a secret or the player's e-mail address (any letter case): a password, pin,
// token, secret, credential, authorisation, session, cookie, refresh, API key, store receipt or e-mail.
bool SecretKey(std::string_view key);

// A copy of a message's fields fit for the console, the trace and the log. Masked: every value under a secret key;
// every text that looks like an e-mail address, a token or "Bearer <credential>", or holds a secret key with its
// value; and, in the account and sign-in messages (by the message's name), at any depth, every value whose key by
// its shape names who the player is: the player or the account, an id or an identifier, a subject, a tag, a name,
// a login or a phone number (`accountId`, `player_id`, `uid`, `google_sub`, `gamertag`, `aliases`, `msisdn`), read
// by the words of the key (`tel` is a word of `tel_no`, not of `hotel`); a status, result, reason or error word
// keeps only its own id readable (`error_id`, not `user_status` or `resultPlayerId`).
Json MaskedFields(std::string_view message, const Json& fields);

// The same masking for a line of text that need not be JSON (a command line, fields that do not parse, a log
// line): `"key": "value"`, `'key': 'value'`, `key: value` and `key=value` pairs of secret keys (and, in an account
// message, of the player's keys), a value that is an object or a list whole; e-mail addresses, tokens and bearer
// credentials.
// `message` names the message the text belongs to, when there is one.
std::string MaskedText(std::string_view text, std::string_view message = {});

}  // namespace curio::engine
