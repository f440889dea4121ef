#pragma once
// Names of numbered parts ("obj_sourceoffilth4_stage_2_cell_3_4"), written straight into one text: the bonus
// chapter's mini-games make hundreds of them at every level start.
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace curio::game {

namespace numbered_name {
inline std::size_t Room(std::string_view part) { return part.size(); }
inline std::size_t Room(int) { return 11; }
inline void Append(std::string& out, std::string_view part) { out.append(part); }
inline void Append(std::string& out, int n) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}
}  // namespace numbered_name

// The parts in order, texts as they are and numbers in decimal.
template <class... Parts>
std::string NumberedName(const Parts&... parts) {
  std::string out;
  out.reserve((numbered_name::Room(parts) + ...));
  (numbered_name::Append(out, parts), ...);
  return out;
}

}  // namespace curio::game
