// Sources with the awkward cases of unpacking: what unpack writes must build
// back to the very same bytes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/unpack_command.h"

namespace vx::vxlesson {
namespace {

using testing::TempDir;

struct RoundTrip {
  const char* what;
  const char* topics;  // topics/t.txt
};

const RoundTrip kCourses[] = {
    {"rows that look like directives, comments or marks",
     "@topic 11 3\n@page\n@@at the start\n{c};not a comment\n{{braces}\n  # in a row\n"},
    {"a colour carried over line ends and rows without cells",
     "@topic 11 3\n@page\n{s}title\n\nstill selection{t} text\n{C}\n{S}blink\n"},
    {"trailing blanks and blank-only rows",
     "@topic 11 3\n@page\nend   \n     \n{s}   {t}\nlast\n"},
    {"a stop at the end of a page and before its first row",
     "@topic 11 3\n@page\n@stop\nfirst\n@stop\n@page continue 6\nmore\n"},
    {"variants without a keyboard page",
     "@topic 1 3\n@page\nBase\n@variant 1\n@page\nOne\n@variant 2\n@page\nTwo, longer\n"},
    {"rules, boxes and pictures",
     "@topic 11 3\n@page\n╔══════╗ ┌─┐ ░▒▓█ ↑↓← ☺ •\n║ box  ║ └─┘\n╚══════╝\n"},
};

std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX", "VXTEST.TXT", "VXTEST.NDX"})
    files[name] = testing::ReadFile(dir / name);
  return files;
}

TEST(RoundTripTest, UnpackedSourcesBuildTheSameFiles) {
  for (const RoundTrip& c : kCourses) {
    TempDir course, first, sources, second;
    course.Write("topics/t.txt", c.topics);
    std::ostringstream out, err;
    ASSERT_EQ(RunBuild(course.path(), first.path(), false, true, out, err), 0) << c.what << err.str();
    ASSERT_EQ(RunUnpack(first.path(), sources.path(), out, err), 0) << c.what << err.str();
    ASSERT_EQ(RunBuild(sources.path(), second.path(), false, true, out, err), 0) << c.what << err.str();
    EXPECT_TRUE(Files(first.path()) == Files(second.path()))
        << c.what << "\nunpacked:\n" << testing::ReadFile(sources.path() / "topics/menu11.txt")
        << testing::ReadFile(sources.path() / "topics/menu01.txt");
  }
}

}  // namespace
}  // namespace vx::vxlesson
