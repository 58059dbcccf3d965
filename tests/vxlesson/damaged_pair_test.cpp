// Compiled pairs that the tutor would read wrongly without noticing: check
// must name each fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/index_file.h"
#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/build_command.h"
#include "tools/vxlesson/check_command.h"
#include "tools/vxlesson/index_parse.h"

namespace vx::vxlesson {
namespace {

using testing::FixtureCourse;
using testing::TempDir;

CompiledCourse Compile(const std::filesystem::path& dir) {
  Diagnostics diags;
  CompiledCourse out;
  EXPECT_TRUE(CompileCourse(dir, false, diags, &out));
  return out;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

struct Damage {
  const char* what;
  void (*apply)(TopicTables* tables, const std::string& txt);
  const char* expected;
};

const Damage kIndexDamage[] = {
    {"a page count one short",
     [](TopicTables* t, const std::string&) { t->topic_page_counts[11][2] -= 1; },
     "topic [11][2] (\"Dir\"): page count 2 is short: another page follows at offset "},
    {"a page count one long",
     [](TopicTables* t, const std::string&) { t->topic_page_counts[11][2] += 1; },
     "topic [11][2] (\"Dir\"): page count 4 runs into another topic at page 4"},
    {"a page count one long, into the variants",
     [](TopicTables* t, const std::string&) { t->topic_page_counts[0][5] += 1; },
     "topic [0][5] (\"Keyboard Installation\"): page count 3 runs into another topic at page 3"},
    {"an offset into the middle of a page",
     [](TopicTables* t, const std::string&) { t->topic_offsets[11][2] += 40; },
     "topic [11][2] (\"Dir\") at offset"},
    {"a topic that starts on its continuation page",
     [](TopicTables* t, const std::string& txt) {
       t->topic_offsets[1][1] = static_cast<int32_t>(txt.find("1760 1920", t->topic_offsets[1][1]));
     },
     "the first page continues a screen instead of starting a fresh one"},
    {"a sequence count one long",
     [](TopicTables* t, const std::string&) { t->topic_page_counts[11][0] += 1; },
     "topic [11][0] (\"All topics in sequence\"): 4 pages, but the topics of its menu and submenus hold 3"},
    {"a sequence that starts at its second topic",
     [](TopicTables* t, const std::string&) { t->topic_offsets[1][0] = t->topic_offsets[1][2]; },
     "topic [1][0] (\"All topics in sequence\"): starts at offset"},
    {"a count over the page history",
     [](TopicTables* t, const std::string&) { t->topic_page_counts[1][0] = 275; },
     "VXTUTOR.NDX: topic [1][0] (\"All topics in sequence\") has 275 pages: 1 to 274 fit"},
    {"a definition offset one byte late",
     [](TopicTables* t, const std::string& txt) {
       // Into the CR of the lead characters' line: the text no longer ends in a line end.
       t->glossary_offsets[5] = static_cast<int32_t>(txt.find("\r\n", t->glossary_offsets[5])) - 1;
     },
     "definition of \"ADDRESS SPACE\""},
    {"opening screen 2 at the end of the file",
     [](TopicTables* t, const std::string& txt) {
       t->opening_screen_offsets[1] = static_cast<int32_t>(txt.size()) - 3;
     },
     "opening screen 2 at offset"},
};

TEST(DamagedPairTest, CheckNamesEveryDamagedIndexEntry) {
  const CompiledCourse good = Compile(FixtureCourse());
  ASSERT_EQ(CheckLessonFiles(good.lesson.txt, good.lesson.ndx), std::vector<std::string>{});
  for (const Damage& d : kIndexDamage) {
    TopicTables tables = good.lesson.tables;
    d.apply(&tables, good.lesson.txt);
    const std::vector<std::string> problems = CheckLessonFiles(good.lesson.txt, EncodeIndex(tables));
    EXPECT_TRUE(Mentions(problems, d.expected)) << d.what << ":\n" << Joined(problems);
  }
}

TEST(DamagedPairTest, AnOffsetIntoAPageIsReportedAsSuch) {
  const CompiledCourse good = Compile(FixtureCourse());
  TopicTables tables = good.lesson.tables;
  const int32_t dir = tables.topic_offsets[11][2];
  tables.topic_offsets[11][2] = dir + 40;
  const std::vector<std::string> problems = CheckLessonFiles(good.lesson.txt, EncodeIndex(tables));
  EXPECT_TRUE(Mentions(problems, "points into the middle of the page at offset " + std::to_string(dir)))
      << Joined(problems);
}

TEST(DamagedPairTest, APageEndingAtTheScreenLimitIsReported) {
  TempDir dir;
  std::string source = "@topic 11 3\n@page\n";
  for (int i = 0; i < 21; ++i) source += "row\n";
  dir.Write("topics/t.txt", source + "@page\nnext\n");
  const CompiledCourse good = Compile(dir.path());
  // Without its end mark the full page reads on past row 22 until the limit.
  std::string txt = good.lesson.txt;
  txt[txt.find('\xEB', good.lesson.tables.topic_offsets[11][2])] = '\n';
  const std::vector<std::string> problems = CheckLessonFiles(txt, good.lesson.ndx);
  EXPECT_TRUE(Mentions(problems, "topic [11][2] (\"Dir\"), page 1 at offset " +
                                     std::to_string(good.lesson.tables.topic_offsets[11][2]) +
                                     ": the page ends at the screen limit, not at its end mark"))
      << Joined(problems);
}

TEST(DamagedPairTest, AQuestionBlockWithoutItsPositionLineIsReported) {
  const CompiledCourse good = Compile(FixtureCourse());
  std::string txt = good.lesson.txt;
  // A letter line of the same length in place of "& 19 31" ends the block
  // without placing the field.
  const size_t at = txt.find("& 19 31\r\n");
  ASSERT_NE(at, std::string::npos);
  txt.replace(at, 7, "Q      ");
  const std::vector<std::string> problems = CheckLessonFiles(txt, good.lesson.ndx);
  EXPECT_TRUE(Mentions(problems, "topic [11][2] (\"Dir\"), page 2 at offset "));
  EXPECT_TRUE(Mentions(problems, ": the question block has no position line")) << Joined(problems);
}

TEST(DamagedPairTest, VariantFaultsAreReported) {
  const CompiledCourse good = Compile(FixtureCourse());
  const std::string& txt = good.lesson.txt;
  const int32_t keyboard_page = good.lesson.tables.topic_offsets[0][5];
  // The block of the keyboard page: choices, length 2, length 1, "-", position, length 3.
  const size_t block = txt.find("K\r\n", keyboard_page) + 3;
  const size_t len2 = txt.find("\r\n", block) + 2;
  const std::string length = txt.substr(len2, txt.find("\r\n", len2) - len2);
  ASSERT_EQ(length.size(), 3u) << length;

  struct Case {
    const char* what;
    std::string replacement;  // for variant 2's length, same width
    std::string expected;
  };
  const Case cases[] = {
      {"one byte longer", std::to_string(std::stoi(length) + 1),
       "keyboard variant 2 is " + std::to_string(std::stoi(length) + 1) + " bytes, variant 1 "},
      {"longer than the Keyboard topic's place", "999",
       "keyboard variant 2 is 999 bytes but the Keyboard topic's place holds " + length},
  };
  for (const Case& c : cases) {
    std::string damaged = txt;
    damaged.replace(len2, length.size(), c.replacement);
    const std::vector<std::string> problems = CheckLessonFiles(damaged, good.lesson.ndx);
    EXPECT_TRUE(Mentions(problems, c.expected)) << c.what << ":\n" << Joined(problems);
  }

  // A variant that has lost a page.
  TopicTables tables = good.lesson.tables;
  tables.topic_page_counts[1][2] = 1;
  EXPECT_TRUE(Mentions(CheckLessonFiles(txt, EncodeIndex(tables)), "keyboard variant 1 has 2 pages, the Keyboard topic 1"));
}

TEST(DamagedPairTest, AVariantOverTheCopyBufferIsReported) {
  // A Keyboard topic of about 12000 bytes gives five-digit lengths, which can
  // be raised past 14000 without moving anything.
  TempDir dir;
  std::string page = "@page\n";
  for (int i = 0; i < 21; ++i) page += std::string(64, 'X') + "\n";
  std::string source = "@topic 1 3\n";
  for (int i = 0; i < 8; ++i) source += page;
  source += "@variant 1\n";
  for (int i = 0; i < 8; ++i) source += page;
  source += "@topic 0 6\n@page keyboard 20 40\n  Type 1:\n";
  dir.Write("topics/t.txt", source);
  const CompiledCourse good = Compile(dir.path());
  std::string txt = good.lesson.txt;
  const size_t block = txt.find("K\r\n", good.lesson.tables.topic_offsets[0][5]) + 3;
  const size_t len2 = txt.find("\r\n", block) + 2;
  const size_t len1 = txt.find("\r\n", len2) + 2;
  ASSERT_EQ(txt.find("\r\n", len1) - len1, 5u);
  txt.replace(len1, 5, "15000");
  const std::vector<std::string> problems = CheckLessonFiles(txt, good.lesson.ndx);
  EXPECT_TRUE(Mentions(problems, "keyboard variant 1 is 15000 bytes: 1 to 14000 can be copied")) << Joined(problems);
}

}  // namespace
}  // namespace vx::vxlesson
