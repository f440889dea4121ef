/*
 * Reads a link from a settings table and passes it to the browser once its form is checked. A
 * missing or non-string entry comes back as the placeholder, which OpenLink drops without logging.
 */
#include "game/shell/links.hpp"

#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"

namespace curio::game {

namespace {
constexpr const char* kPlaceholder = "empty";
}  // namespace

bool IsWebLink(const std::string& url) {
  std::string lower(url.size(), ' ');
  // Taking unsigned char keeps bytes above 0x7F from reaching tolower as negative values, which is
  // undefined.
  std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
  if (!scheme) return false;
  const size_t host = lower.find("://") + 3;
  if (host >= lower.size()) return false;
  // A link is one token: no blanks or control characters that a shell or a browser could read as more.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool OpenLink(Game& game, const std::string& url) {
  if (url.empty() || url == kPlaceholder) return false;
  if (!IsWebLink(url)) {
    game.engine.log.Write("Link refused: not a web link: " + url.substr(0, 80));
    return false;
  }
  game.engine.trace.Note("link", url);
  game.engine.bridge().OpenBrowser(url);
  return true;
}

std::string ConfigLink(Game& game, const std::string& table, const std::string& entry) {
  const Json t = game.engine.settings.Config(table);
  if (t.is_object()) {
    auto it = t.find(entry);
    if (it != t.end() && it->is_string()) return it->get<std::string>();
  }
  return kPlaceholder;
}

}  // namespace curio::game
