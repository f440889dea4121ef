#pragma once
#include <string>
#include <string_view>

#include "json.hpp"

namespace curio::engine {

// What stands in for a masked value.
inline constexpr const char* kMaskedValue = "***";

// Whether a field of that name holds a secret or the player's e-mail address (any letter case): a password, pin,
// token, secret, credential, authorisation, session, cookie, refresh, API key, store receipt or e-mail.
bool SecretKey(std::string_view key);

// A copy of a message's fields fit for the console, the trace and the log. Masked: every value under a secret key;
// every text that looks like an e-mail address, a token or "Bearer <credential>", or holds a secret key with its
// value; and, in the account and sign-in messages (by the message's name), at any depth, every value whose key by
// its shape names who the player is: an id, a subject, a tag, a name or a login of an account (`accountId`,
// `player_id`, `uid`, `google_sub`, `gamertag`), unless the key names a status, result, reason or error code.
Json MaskedFields(std::string_view message, const Json& fields);

// The same masking for a line of text that need not be JSON (a command line, fields that do not parse, a log
// line): `"key": "value"`, `key: value` and `key=value` pairs of secret keys, e-mail addresses, tokens and bearer
// credentials.
// `message` names the message the text belongs to, when there is one.
std::string MaskedText(std::string_view text, std::string_view message = {});

}  // namespace curio::engine
