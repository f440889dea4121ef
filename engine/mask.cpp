#include "engine/mask.hpp"

#include <cctype>
#include <string>
#include <vector>

namespace curio::engine {

namespace {

constexpr size_t npos = std::string_view::npos;
// A run this long of letters and digits, a tenth of them digits, that changes between upper case, lower case and
// digits at least every third character is taken for a token; names and paths of the game change far less often.
constexpr size_t kMinTokenLength = 20;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool KeyChar(char c) { return Alnum(c) || c == '_' || c == '-' || c == '.'; }
bool TokenChar(char c) {
  return Alnum(c) || c == '-' || c == '_' || c == '+' || c == '/' || c == '=' || c == '.' || c == '~';
}
bool LocalChar(char c) { return Alnum(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-'; }
bool DomainChar(char c) { return Alnum(c) || c == '.' || c == '-'; }
bool ValueEnd(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '&' || c == '}' || c == ']' || c == '"' || c == '\'';
}

// The messages of the player's account: their names and ids are the player's own.
bool AccountMessage(std::string_view message) {
  const std::string m = Lower(message);
  return m.find("signin") != npos || m.find("sign_in") != npos || m.find("account") != npos;
}

// The words of a key: split at every character that is not a letter or digit, where a lower-case letter or a
// digit meets an upper-case one (accountId), and between letters and digits; lower case.
std::vector<std::string> KeyWords(std::string_view key) {
  std::vector<std::string> words;
  std::string word;
  auto close = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (size_t i = 0; i < key.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(key[i]);
    if (!std::isalnum(c)) {
      close();
      continue;
    }
    if (!word.empty()) {
      const unsigned char p = static_cast<unsigned char>(key[i - 1]);
      const bool up = std::isupper(c) && (std::islower(p) || std::isdigit(p));
      const bool kind = (std::isdigit(c) != 0) != (std::isdigit(p) != 0);
      if (up || kind) close();
    }
    word += static_cast<char>(std::tolower(c));
  }
  close();
  return words;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A word that names who the player is on an account: the player or the account itself, an id or an identifier
// (the advertising id and the short ids of a session, a player or an object among them), a subject, a login, a tag
// or a name, a phone number. Run-together words count by their end ("gamertag", "playerid", "displayname"),
// plurals too.
bool PersonalWordOnce(const std::string& w) {
  for (const char* p : {"id",    "uid",    "guid",    "uuid",  "identifier", "idfa",   "sid",     "pid",
                        "oid",   "sub",    "subject", "login", "user",       "player", "account", "nick",
                        "alias", "handle", "tag",     "name",  "phone",      "mobile", "tel",     "msisdn"})
    if (w == p) return true;
  // Words that merely end like one.
  for (const char* p : {"paid", "valid", "invalid", "android", "void", "rename"})
    if (w == p) return false;
  for (const char* end : {"id", "tag", "name", "login", "user", "nick", "identifier"})
    if (w.size() > std::string_view(end).size() + 1 && EndsWith(w, end)) return true;
  return false;
}
bool PersonalWord(const std::string& w) {
  if (PersonalWordOnce(w)) return true;
  if (w.size() > 2 && w.back() == 's' && PersonalWordOnce(w.substr(0, w.size() - 1))) return true;
  // "aliases": the plural of a word that ends in s.
  return w.size() > 3 && EndsWith(w, "ses") && PersonalWordOnce(w.substr(0, w.size() - 2));
}

// Words a tester reads an account reply by: its status and error codes stay readable under any key.
bool StatusWord(const std::string& w) {
  for (const char* p : {"status", "error", "err", "code", "result", "reason", "state"})
    if (w == p) return true;
  return false;
}

// A key names who the player is when one of its words does, unless that word belongs to a status word before it:
// "error_id" is an error's id, while "user_status" and "resultPlayerId" still name the player.
bool PersonalKey(std::string_view key) {
  const std::vector<std::string> words = KeyWords(key);
  for (size_t i = 0; i < words.size(); ++i)
    if (PersonalWord(words[i]) && !(i > 0 && StatusWord(words[i - 1]))) return true;
  return false;
}

bool Hidden(std::string_view key, bool account) { return SecretKey(key) || (account && PersonalKey(key)); }

// The quote that opens a text at `at`: `"`, `'` or `\"` (a text quoted inside a quoted text); empty when none.
std::string_view QuoteAt(std::string_view t, size_t at) {
  if (at >= t.size()) return {};
  if (t[at] == '"' || t[at] == '\'') return t.substr(at, 1);
  if (t[at] == '\\' && at + 1 < t.size() && t[at + 1] == '"') return t.substr(at, 2);
  return {};
}

// Where a quoted text opened at `at` by `quote` ends (after its closing quote, or the end of the text).
size_t QuotedEnd(std::string_view t, size_t at, std::string_view quote) {
  if (quote.size() == 2) {
    const size_t close = t.find(quote, at + 2);
    return close == npos ? t.size() : close + 2;
  }
  size_t e = at + 1;
  for (; e < t.size() && t[e] != quote[0]; ++e)
    if (t[e] == '\\') ++e;
  return std::min(e + 1, t.size());
}

// Where an object or a list opened at `at` ends: after its matching bracket, quoted texts inside skipped, or at the
// end of the text when it is never closed.
size_t BracketEnd(std::string_view t, size_t at) {
  int depth = 0;
  for (size_t e = at; e < t.size();) {
    const char c = t[e];
    if (c == '"') {
      e = QuotedEnd(t, e, t.substr(e, 1));
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if ((c == '}' || c == ']') && --depth == 0) return e + 1;
    ++e;
  }
  return t.size();
}

// `key: value`, `key=value`, `"key": "value"` and `'key': 'value'` of hidden keys; a value that is an object or
// a list is masked whole, as the fields of a message are.
std::string MaskPairs(std::string_view t, bool account) {
  std::string out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if (!KeyChar(t[i]) || (i > 0 && KeyChar(t[i - 1]))) {
      out += t[i++];
      continue;
    }
    size_t k = i;
    while (k < t.size() && KeyChar(t[k])) ++k;
    size_t j = k;
    // The closing quote of a quoted key, the one that opened it.
    if (i > 0 && (t[i - 1] == '"' || t[i - 1] == '\'')) {
      const std::string_view close = QuoteAt(t, j);
      if (!close.empty() && close.back() == t[i - 1]) j += close.size();
    }
    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
    if (j >= t.size() || (t[j] != ':' && t[j] != '=') || !Hidden(t.substr(i, k - i), account)) {
      out.append(t.substr(i, k - i));
      i = k;
      continue;
    }
    ++j;
    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
    out.append(t.substr(i, j - i));
    size_t e = j;
    if (const std::string_view quote = QuoteAt(t, e); !quote.empty()) {
      e = QuotedEnd(t, e, quote);
      out.append(quote).append(kMaskedValue).append(quote);
    } else if (e < t.size() && (t[e] == '{' || t[e] == '[')) {
      e = BracketEnd(t, e);
      out += kMaskedValue;
    } else {
      while (e < t.size() && !ValueEnd(t[e])) ++e;
      if (e > j) out += kMaskedValue;
    }
    i = e;
  }
  return out;
}

std::string MaskEmails(std::string_view t) {
  std::string out;
  size_t last = 0;
  for (size_t at = t.find('@'); at != npos; at = t.find('@', at + 1)) {
    size_t l = at;
    while (l > last && LocalChar(t[l - 1])) --l;
    size_t r = at + 1;
    while (r < t.size() && DomainChar(t[r])) ++r;
    while (r > at + 1 && t[r - 1] == '.') --r;
    const std::string_view domain = t.substr(at + 1, r - at - 1);
    const size_t dot = domain.rfind('.');
    if (l == at || dot == npos || dot == 0 || domain.size() - dot - 1 < 2) continue;
    out.append(t.substr(last, l - last)).append(kMaskedValue);
    last = r;
    at = r - 1;
  }
  out.append(t.substr(last));
  return out;
}

bool LooksLikeToken(std::string_view run) {
  if (run.size() < kMinTokenLength) return false;
  size_t letters = 0, digits = 0, changes = 0;
  int prev = -1;
  for (char c : run) {
    const unsigned char u = static_cast<unsigned char>(c);
    const int kind = std::isupper(u) ? 0 : std::islower(u) ? 1 : std::isdigit(u) ? 2 : -1;
    if (kind < 0) continue;
    (kind == 2 ? digits : letters)++;
    if (prev >= 0 && kind != prev) ++changes;
    prev = kind;
  }
  // Random tokens hold digits throughout; a long identifier of the game has a few at most.
  const size_t n = letters + digits;
  return letters > 0 && digits >= 3 && digits * 10 >= n && changes * 3 >= n;
}

std::string MaskTokens(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if (!TokenChar(t[i])) {
      out += t[i++];
      continue;
    }
    size_t e = i;
    while (e < t.size() && TokenChar(t[e])) ++e;
    const std::string_view run = t.substr(i, e - i);
    if (LooksLikeToken(run))
      out += kMaskedValue;
    else
      out.append(run);
    i = e;
  }
  return out;
}

// "Bearer <credential>" (any letter case): an authorisation value by its form, wherever it stands.
std::string MaskBearer(std::string_view t) {
  constexpr std::string_view kBearer = "bearer";
  std::string out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    if ((t[i] == 'b' || t[i] == 'B') && (i == 0 || !KeyChar(t[i - 1])) &&
        Lower(t.substr(i, kBearer.size())) == kBearer) {
      size_t j = i + kBearer.size();
      const size_t word_end = j;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
      size_t e = j;
      while (e < t.size() && TokenChar(t[e])) ++e;
      if (j > word_end && e > j) {
        out.append(t.substr(i, j - i)).append(kMaskedValue);
        i = e;
        continue;
      }
    }
    out += t[i++];
  }
  return out;
}

std::string MaskText(std::string_view text, bool account) {
  // The bearer first: a pair's value ends at a blank, and "auth: Bearer <credential>" is one value.
  return MaskTokens(MaskEmails(MaskPairs(MaskBearer(text), account)));
}

Json Mask(const Json& j, bool account) {
  if (j.is_object()) {
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
      out[it.key()] = Hidden(it.key(), account) ? Json(kMaskedValue) : Mask(it.value(), account);
    return out;
  }
  if (j.is_array()) {
    Json out = Json::array();
    for (const auto& v : j) out.push_back(Mask(v, account));
    return out;
  }
  if (j.is_string()) return MaskText(j.get_ref<const std::string&>(), account);
  return j;
}

}  // namespace

bool SecretKey(std::string_view key) {
  const std::string k = Lower(key);
  for (const char* part : {"password", "passwd", "token", "secret", "credential", "auth", "session", "cookie",
                           "refresh", "apikey", "api_key", "api-key", "receipt"})
    if (k.find(part) != npos) return true;
  // The e-mail address is the player's own, not ours to write into logs either.
  if (k.find("email") != npos || k.find("e-mail") != npos) return true;
  return k == "pin" || k == "pass" || k == "mail";
}

Json MaskedFields(std::string_view message, const Json& fields) { return Mask(fields, AccountMessage(message)); }

std::string MaskedText(std::string_view text, std::string_view message) {
  return MaskText(text, AccountMessage(message));
}

}  // namespace curio::engine
