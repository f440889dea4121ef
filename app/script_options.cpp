/*
 * Takes command-line options from a script's first line and words the refusal message, both by
 * plain character scans.
 */
#include "app/script_options.hpp"

namespace curio::app {

bool SplitOptions(std::string_view text, std::vector<std::string>& args, std::string& error) {
  args.clear();
  std::string cur;
  // A quote sets this too, so `a "" b` gives three arguments, while repeated blanks add none.
  bool have = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        cur += c;
    } else if (c == '"' || c == '\'') {
      // A quote does not start or end an argument by itself: `--x="a b"c` becomes `--x=a bc`.
      quote = c;
      have = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (have) args.push_back(std::move(cur));
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (quote) {
    error = std::string("the options line has an unclosed ") + quote;
    // Drops the arguments already split, so a failure leaves no partial list.
    args.clear();
    return false;
  }
  if (have) args.push_back(std::move(cur));
  return true;
}

std::string RefusalLine(std::string_view reason, bool by_option) {
  std::string line = "curio: ";
  // Line breaks at the end become blanks here and are trimmed next, before the suffix brings its
  // own blank.
  for (char c : reason) line += c == '\n' || c == '\r' ? ' ' : c;
  while (line.ends_with(' ')) line.pop_back();
  if (by_option) line += kHelpListsTheOptions;
  return line + "\n";
}

bool ScriptOptions(std::string_view first_line, std::vector<std::string>& args, std::string& error) {
  args.clear();
  first_line = WithoutByteOrderMark(first_line);
  if (first_line.substr(0, kOptionsLinePrefix.size()) != kOptionsLinePrefix) return true;
  return SplitOptions(first_line.substr(kOptionsLinePrefix.size()), args, error);
}

}  // namespace curio::app
