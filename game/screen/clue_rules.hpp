#pragma once
// The plain rules of the clue panel: which slot a clue object or a slot button names, where a get-out is allowed
// and with which room operation, and the masked description with its letter-by-letter reveal.
#include <optional>
#include <string>
#include <string_view>

namespace curio::game::clue {

inline constexpr int kSlots = 5;

// The digit at `offset` from the start of the first `tag` in a name, as a slot 1 to 5; 0 when there is none.
inline int DigitAfter(std::string_view name, std::string_view tag, size_t offset) {
  const size_t at = name.find(tag);
  if (at == std::string_view::npos || at + offset >= name.size()) return 0;
  const char c = name[at + offset];
  return c >= '1' && c <= '0' + kSlots ? c - '0' : 0;
}
// A clue object carries its slot six places after its "clue" ("spr_room_clue1_3" is slot 3).
inline int SlotOfClue(std::string_view name) { return DigitAfter(name, "clue", 6); }
// A slot's buttons carry it seven places after "object" ("obj_int_clue_hub_object_3_button").
inline int SlotOfButton(std::string_view name) { return DigitAfter(name, "object", 7); }

// The room operation a get-out runs, when the chapter allows one here: level 1 in any room, level 2 in the police
// station of chapter 3's set, level 3 with the book's close-up open in the tower; never in other levels.
inline std::optional<std::string> GetOutAction(int level, std::string_view room, std::string_view zone) {
  switch (level) {
    case 1:
      return std::string("use_allclue_1");
    case 2:
      if (room == "rm_policestation3") return std::string("use_allclue_2");
      break;
    case 3:
      if (room == "rm_secondtowerfloor" && zone == "zz_book") return std::string("use_allclue_3");
      break;
    default:
      break;
  }
  return std::nullopt;
}

// ---- descriptions ----

// Bytes of a character by its first byte: 4 from 0xF0, 3 from 0xE0, 2 from 0xC0, else 1.
inline size_t CharLength(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}
// The number of characters of a text (a last character cut short counts as one).
inline size_t Characters(std::string_view text) {
  size_t n = 0;
  for (size_t at = 0; at < text.size(); at += CharLength(static_cast<unsigned char>(text[at]))) ++n;
  return n;
}
// The first k whole characters.
inline std::string FirstCharacters(std::string_view text, size_t k) {
  size_t at = 0;
  for (size_t i = 0; i < k && at < text.size(); ++i) at += CharLength(static_cast<unsigned char>(text[at]));
  return std::string(text.substr(0, at < text.size() ? at : text.size()));
}
// One byte a character: blanks and line feeds stay, every other character becomes a star.
inline std::string Mask(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); at += CharLength(static_cast<unsigned char>(text[at])))
    out += text[at] == ' ' || text[at] == '\n' ? text[at] : '*';
  return out;
}

}  // namespace curio::game::clue
