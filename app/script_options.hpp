#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace curio::app {

// A program script's first line may give the options the program runs it with: "# options: --cheat".
inline constexpr std::string_view kOptionsLinePrefix = "# options: ";

// The mark some editors put at the start of a file saved as UTF-8; a script's first line starts after it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline std::string_view WithoutByteOrderMark(std::string_view first_line) {
  if (first_line.substr(0, kByteOrderMark.size()) == kByteOrderMark) first_line.remove_prefix(kByteOrderMark.size());
  return first_line;
}

// Splits an options text into arguments without a shell: blanks separate them, single and double quotes group
// (an empty pair is an empty argument), and nothing is expanded or run. False, with `error` set, when a quote is
// not closed.
bool SplitOptions(std::string_view text, std::vector<std::string>& args, std::string& error);

// What the program says when it refuses to run: "curio: <reason>" on one line (a line break in the reason becomes a
// blank), ending with " (--help lists the options)" when an option given is to blame.
inline constexpr std::string_view kHelpListsTheOptions = " (--help lists the options)";
std::string RefusalLine(std::string_view reason, bool by_option);

// The options of a script's first line: none when it is no options line; false when it does not split.
bool ScriptOptions(std::string_view first_line, std::vector<std::string>& args, std::string& error);

}  // namespace curio::app
