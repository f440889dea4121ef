#include <gtest/gtest.h>

#include "app/script_options.hpp"

namespace curio::app {
namespace {

using Args = std::vector<std::string>;

TEST(ScriptOptions, TheLineIsSplitWithoutAShell) {
  struct Case {
    const char* line;
    Args args;
  } cases[] = {
      {"# options: --cheat --platform ios", {"--cheat", "--platform", "ios"}},
      {"# options: --cheat \"a b\" '$(touch x)' `id`", {"--cheat", "a b", "$(touch x)", "`id`"}},
      {"# options: '' \"\"\tx\r", {"", "", "x"}},
      {"# options: --bot-set \"a=it's\" 'say \"hi\"'", {"--bot-set", "a=it's", "say \"hi\""}},
      {"# options: a\"b c\"d", {"ab cd"}},
      {"# options:", {}},  // no options line: the prefix wants its blank
      {"# a comment", {}},
      {"", {}},
      {"\xEF\xBB\xBF# options: --cheat", {"--cheat"}},  // a file saved with the UTF-8 mark
  };
  for (const Case& c : cases) {
    Args args{"left over"};
    std::string error;
    EXPECT_TRUE(ScriptOptions(c.line, args, error)) << c.line;
    EXPECT_EQ(args, c.args) << c.line;
  }
}

TEST(ScriptOptions, AnUnclosedQuoteIsRefused) {
  for (const char* line : {"# options: --cheat \"a", "# options: 'x", "# options: \"it's"}) {
    Args args;
    std::string error;
    EXPECT_FALSE(ScriptOptions(line, args, error)) << line;
    EXPECT_NE(error.find("unclosed"), std::string::npos) << error;
    EXPECT_TRUE(args.empty());
  }
}

// A refusal is one line, whatever its reason holds (a parser's message may run over lines), and names --help only
// where an option is to blame.
TEST(RefusalLine, IsOneLineWithTheHelpSuffixWhereAnOptionIsToBlame) {
  EXPECT_EQ(RefusalLine("--seed: 12abc is no number", true),
            "curio: --seed: 12abc is no number (--help lists the options)\n");
  EXPECT_EQ(RefusalLine("cannot write the trace to /x", false), "curio: cannot write the trace to /x\n");
  EXPECT_EQ(RefusalLine("two\nlines\r\n", true), "curio: two lines (--help lists the options)\n");
}

}  // namespace
}  // namespace curio::app
