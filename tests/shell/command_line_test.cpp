#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct Case {
  std::vector<std::string> args;
  bool ok;
  std::string directory;
  bool help;
  bool version;
  std::vector<std::string> operands;
  std::string error;
};

TEST(CommandLine, ReadsTheTableOfOptions) {
  const Case cases[] = {
      {{}, true, "", false, false, {}, ""},
      {{"-C", "/tmp/x"}, true, "/tmp/x", false, false, {}, ""},
      {{"-C/tmp/x"}, true, "/tmp/x", false, false, {}, ""},
      {{"--directory", "a b"}, true, "a b", false, false, {}, ""},
      {{"--directory=d"}, true, "d", false, false, {}, ""},
      {{"-C", "one", "-C", "two"}, true, "two", false, false, {}, ""},
      {{"--help"}, true, "", true, false, {}, ""},
      {{"-h", "-V"}, true, "", true, true, {}, ""},
      {{"--version"}, true, "", false, true, {}, ""},
      {{"word", "-"}, true, "", false, false, {"word", "-"}, ""},
      {{"--", "--help", "-C"}, true, "", false, false, {"--help", "-C"}, ""},
      {{"-C", "--"}, true, "--", false, false, {}, ""},
      {{"--bogus"}, false, "", false, false, {}, "unknown option --bogus"},
      {{"-x"}, false, "", false, false, {}, "unknown option -x"},
      {{"--help=yes"}, false, "", false, false, {}, "unknown option --help=yes"},
      {{"-hV"}, false, "", false, false, {}, "unknown option -hV"},
      {{"--dir=x"}, false, "", false, false, {}, "unknown option --dir=x"},
      {{"-C"}, false, "", false, false, {}, "option -C needs DIR"},
      {{"--directory="}, false, "", false, false, {}, "option --directory= needs DIR"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    CommandLine line;
    std::string error;
    EXPECT_EQ(ParseCommandLine(c.args, kTutorOptions, &line, &error), c.ok);
    EXPECT_EQ(error, c.error);
    if (!c.ok) continue;
    EXPECT_EQ(line.directory, c.directory);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.operands, c.operands);
  }
}

TEST(CommandLine, UsageHasALineForEveryOption) {
  EXPECT_EQ(TutorUsage().substr(0, 27), "usage: vxtutor [OPTION]...\n");
  EXPECT_NE(TutorUsage().find("  -C, --directory=DIR   run in DIR as if started there\n"), std::string::npos);
  for (const OptionSpec& option : kTutorOptions)
    EXPECT_NE(TutorUsage().find(std::string("--") + option.long_name), std::string::npos) << option.long_name;
}

}  // namespace
}  // namespace vx
