#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace curio::app {

// A program script's first line may give the options the program runs it with: "# options: --cheat".
inline constexpr std::string_view kOptionsLinePrefix = "# options: ";

// Splits an options text into arguments without a shell: blanks separate them, single and double quotes group
// (an empty pair is an empty argument), and nothing is expanded or run. False, with `error` set, when a quote is
// not closed.
bool SplitOptions(std::string_view text, std::vector<std::string>& args, std::string& error);

// The options of a script's first line: none when it is no options line; false when it does not split.
bool ScriptOptions(std::string_view first_line, std::vector<std::string>& args, std::string& error);

}  // namespace curio::app
