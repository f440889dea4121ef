#pragma once
// Names of numbered parts ("obj_sourceoffilth4_stage_2_cell_3_4"), written straight into one text: the bonus
// chapter's mini-games make hundreds of them at every level start.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace curio::game {

namespace numbered_name {
inline std::size_t Room(std::string_view part) { return part.size(); }
template <std::size_t N>
constexpr std::size_t Room(const char (&)[N]) {
  return N - 1;
}
inline std::size_t Room(int) { return 11; }
inline char* Write(char* at, std::string_view part) {
  part.copy(at, part.size());
  return at + part.size();
}
template <std::size_t N>
char* Write(char* at, const char (&part)[N]) {
  return Write(at, std::string_view(part, N - 1));
}
inline char* Write(char* at, int n) { return std::to_chars(at, at + 11, n).ptr; }
}  // namespace numbered_name

// The parts in order, texts as they stand and numbers in decimal. The name is put together on the stack and made
// a text once, so it costs one allocation at most.
template <class... Parts>
std::string NumberedName(const Parts&... parts) {
  constexpr std::size_t kStack = 128;
  const std::size_t room = (numbered_name::Room(parts) + ...);
  if (room <= kStack) {
    char name[kStack];
    char* at = name;
    ((at = numbered_name::Write(at, parts)), ...);
    return std::string(name, at);
  }
  std::string out(room, '\0');
  char* at = out.data();
  ((at = numbered_name::Write(at, parts)), ...);
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

}  // namespace curio::game
