// Sources the tutor could not show as written: each must be refused with its
// position and a message that says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <string>
#include <vector>

#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/build_command.h"

namespace vx::vxlesson {
namespace {

using testing::TempDir;

struct BadSource {
  const char* file;     // relative to the course folder
  const char* content;
  const char* error;    // expected as "file:line:column: message", file relative
};

// clang-format off
const BadSource kBadSources[] = {
  // Characters
  {"topics/t.txt", "@topic 11 3\n@page\n\tDIR\n", "topics/t.txt:3:1: tab character: use blanks"},
  {"topics/t.txt", "@topic 11 3\n@page\nPrice 5 €\n", "topics/t.txt:3:9: character U+20AC is not in the PC character set"},
  {"topics/t.txt", "@topic 11 3\n@page\nA → B\n", "topics/t.txt:3:3: '→' cannot be stored in a page: its byte 0x1A ends the lesson file"},
  {"topics/t.txt", "@topic 11 3\n@page\n6 ÷ 2\n", "topics/t.txt:3:3: '÷' cannot be stored in a page: its byte 0xF6 is a run code"},
  {"topics/t.txt", "@topic 11 3\n@page\nx ≡ y\n", "topics/t.txt:3:3: '≡' cannot be stored in a page: its byte 0xF0 is a colour code"},
  {"topics/t.txt", "@topic 11 3\n@page\nangle δ\n", "topics/t.txt:3:7: 'δ' cannot be stored in a page: its byte 0xEB is the end mark"},
  {"topics/t.txt", "@topic 11 3\n@page\nsí\n", "topics/t.txt:3:2: 'í' cannot be stored in a page: its byte 0xA1 is a fragment code"},
  {"topics/t.txt", "@topic 11 3\n@page\nline\rend\n", "topics/t.txt:3:5: carriage return inside a line"},
  {"topics/t.txt", "@topic 11 3\n@page\nbad \xff byte\n", "topics/t.txt:3:5: invalid UTF-8"},
  // Rows and pages
  {"topics/t.txt", "@topic 11 3\n@page\n{s}# of files\n", "topics/t.txt:3:4: a row cannot begin with '#' (it marks where a base page stops): start it with a blank"},
  {"topics/t.txt", "@topic 11 3\n@page\n{x}\n", "topics/t.txt:3:1: unknown colour mark: use {t}, {s}, {S}, {c}, {C}, or {{ for '{'"},
  {"topics/t.txt", "@topic 11 3\n@page\n{c}12345678901234567890123456789012345678901234567890123456789012345678901234567890\n", "topics/t.txt:3:83: row longer than 79 cells"},
  {"topics/t.txt", "@topic 11 3\n@page\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n", "topics/t.txt:24:1: page taller than the screen: this row would be on screen row 23 (the last is 22)"},
  {"topics/t.txt", "@topic 11 3\n@page\n@page continue 20\n1\n2\n3\n4\n", "topics/t.txt:7:1: page taller than the screen: this row would be on screen row 23 (the last is 22)"},
  {"topics/t.txt", "@topic 11 3\n@page\n@page continue 22\n12345678901234567890123456789012345678901234567890123456789012345\n", "topics/t.txt:4:65: screen row 22 holds at most 64 cells: the page label stands at its right end"},
  {"topics/t.txt", "@topic 11 3\n@page continue 12\n", "topics/t.txt:2:1: a topic's first page must start a fresh screen"},
  {"topics/t.txt", "@topic 11 3\n@page\n@page continue 5\n", "topics/t.txt:3:1: @page continue needs the screen row it starts on, 6 to 22"},
  {"topics/t.txt", "@topic 11 3\n@page\n@pause\n", "topics/t.txt:3:1: unknown directive '@pause'"},
  {"topics/t.txt", "Some text\n", "topics/t.txt:1:1: text outside a page: start a page with @page"},
  {"topics/t.txt", "@@\n", "topics/t.txt:1:1: text outside a page: start a page with @page"},
  {"topics/t.txt", "@topic 11 3\n@@ first\n@page\nA\n", "topics/t.txt:2:1: text outside a page: start a page with @page"},
  {"topics/t.txt", "@page\n", "topics/t.txt:1:1: @page outside a topic: start one with @topic or @variant"},
  // Topics and the menu tree
  {"topics/t.txt", "@topic 11 3 Dor\n", "topics/t.txt:1:13: item 3 of menu 11 is \"Dir\", not \"Dor\""},
  {"topics/t.txt", "@topic 0 1\n", "topics/t.txt:1:1: item 1 of menu 0 (\"Hardware information\") is not a topic"},
  {"topics/t.txt", "@topic 11 1\n", "topics/t.txt:1:1: \"All topics in sequence\" is made of the topics of its menu: it has no source of its own"},
  {"topics/t.txt", "@topic 11 9\n", "topics/t.txt:1:1: menu 11 has no item at position 9 (it has 7 items)"},
  {"topics/t.txt", "@topic 18 1\n", "topics/t.txt:1:1: menu 18 does not exist (menus are 0 to 17)"},
  {"topics/t.txt", "@topic 11\n", "topics/t.txt:1:1: @topic needs a menu and an item position: @topic MENU POSITION [item text]"},
  {"topics/t.txt", "@topic 11 3\n@page\nA\n@topic 11 3\n", "topics/t.txt:4:1: a second topic for item 3 of menu 11 (the first is at COURSE/topics/t.txt:1)"},
  {"topics/t.txt", "@topic 11 3\n", "topics/t.txt:1:1: a topic needs at least one page"},
  // Question pages
  {"topics/t.txt", "@topic 11 3\n@page question 18 16\n@answer DIR\n", "topics/t.txt:2:1: the answer field's column must be 17 to 38: its labels stand to its left and its 42 cells must fit the row"},
  {"topics/t.txt", "@topic 11 3\n@page question 22 30\n@answer DIR\n", "topics/t.txt:2:1: the answer field's row must be 2 to 21"},
  {"topics/t.txt", "@topic 11 3\n@page question 18 30\n", "topics/t.txt:2:1: a question page needs at least one @answer"},
  {"topics/t.txt", "@topic 11 3\n@page question 18 30\n@answer A\n@answer B\n@answer C\n@answer D\n@answer E\n@answer F\n@answer G\n@answer H\n@answer I\n@answer J\n@answer K\n@answer L\n@answer M\n@answer N\n@answer O\n", "topics/t.txt:17:1: more than 14 answers on one page"},
  {"topics/t.txt", "@topic 11 3\n@page question 18 30\n@answer 1234567890123456789012345678901234567890123\n", "topics/t.txt:3:51: answer longer than the 42-cell field"},
  {"topics/t.txt", "@topic 11 3\n@page question 18 30\n@answer dir /w\n", "topics/t.txt:3:9: an answer with small letters can never match: the learner's typing is compared in capitals"},
  {"topics/t.txt", "@topic 11 3\n@page question 18 30\n@answer QUIT\n@answer EXIT\n", "topics/t.txt:3:1: only the last answer may begin with 'Q' (a line beginning with Q ends the answers)"},
  {"topics/t.txt", "@topic 11 3\n@page\n@answer DIR\n", "topics/t.txt:3:1: @answer outside a question page"},
  {"topics/t.txt", "@topic 11 3\n@page question 4 30\n\n\n                 Type it here\n@answer DIR\n", "topics/t.txt:5:18: text where the answer field or its labels go (screen row 4, columns 16 to 71)"},
  // The keyboard installation
  {"topics/t.txt", "@topic 11 3\n@page keyboard 20 40\n", "topics/t.txt:2:1: a keyboard page belongs in the \"Keyboard Installation\" topic (@topic 0 6)"},
  {"topics/t.txt", "@topic 0 6\n@page keyboard 20 40\n", "topics/t.txt:2:1: a keyboard page needs at least one @variant to choose from"},
  {"topics/t.txt", "@topic 1 3\n@page\nA\n@page\nB\n@variant 1\n@page\nA\n@page\nB\n@variant 2\n@page\nB\n", "topics/t.txt:11:1: variant 2 has 1 pages: the Keyboard topic has 2"},
  {"topics/t.txt", "@topic 1 3\n@page\nA\n@variant 2\n@page\nB\n", "topics/t.txt:4:1: variants are numbered from 1 without gaps: variant 1 is missing"},
  {"topics/t.txt", "@variant 4\n", "topics/t.txt:1:1: @variant needs its number, 1 to 3: @variant NUMBER"},
  // The glossary
  {"glossary.txt", "@term ABORTION\nNo such term.\n", "glossary.txt:1:7: unknown term \"ABORTION\": the name must be the glossary list's exactly"},
  {"glossary.txt", "@term ABORT\nOne.\n@term ABORT\nTwo.\n", "glossary.txt:3:7: a second definition of \"ABORT\" (the first is at line 1)"},
  {"glossary.txt", "@term ABORT\n|1\n|2\n|3\n|4\n|5\n|6\n|7\n|8\n|9\n|10\n|11\n|12\n|13\n|14\n|15\n|16\n|17\n|18\n", "glossary.txt:1:1: the definition of \"ABORT\" takes 18 rows: the pane holds 17"},
  {"glossary.txt", "@term ABORT\n1\n\n2\n\n3\n\n4\n\n5\n\n6\n\n7\n\n8\n\n9\n\n10\n", "glossary.txt:1:1: the definition of \"ABORT\" takes 19 rows: the pane holds 17"},
  {"glossary.txt", "@term ABORT\nsee SUPERCALIFRAGILISTICEXPIALIDOCIOUS-AND-MORE-THAN-THAT\n", "glossary.txt:2:5: word wider than the definition pane (46 columns)"},
  {"glossary.txt", "@term ABORT\n|  A line kept as typed that is far too wide for the pane\n", "glossary.txt:2:48: line wider than the definition pane (46 columns)"},
  {"glossary.txt", "@term ABORT\nangle δ here\n", "glossary.txt:2:7: 'δ' cannot be stored in a definition: its byte 0xEB is the end mark"},
  {"glossary.txt", "@term ABORT\n", "glossary.txt:1:1: the definition of \"ABORT\" is empty"},
  {"glossary.txt", "Text first\n", "glossary.txt:1:1: text before the first @term"},
  // Opening screens
  {"opening1.txt", "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n", "opening1.txt:1:80: line longer than 79 characters"},
  {"opening2.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n", "opening2.txt:22:1: an opening screen has at most 21 lines"},
  {"opening1.txt", "A → B\n", "opening1.txt:1:3: '→' cannot be stored in an opening screen: its byte 0x1A ends the lesson file"},
};
// clang-format on

std::vector<std::string> Errors(const Diagnostics& diags) {
  std::vector<std::string> errors;
  for (const Diagnostic& d : diags.all())
    if (!d.warning) errors.push_back(FormatDiagnostic(d));
  return errors;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

TEST(BadSourcesTest, EachIsRefusedWithItsPositionAndReason) {
  for (const BadSource& c : kBadSources) {
    TempDir dir;
    dir.Write(c.file, c.content);
    Diagnostics diags;
    CompiledCourse out;
    EXPECT_FALSE(CompileCourse(dir.path(), false, diags, &out)) << c.content;
    const std::string course = dir.path().string();
    const std::string expected = Replace(course + "/" + c.error, "COURSE", course);
    EXPECT_EQ(Errors(diags), std::vector<std::string>{expected}) << "source:\n" << c.content;
  }
}

TEST(BadSourcesTest, NothingIsWrittenOnError) {
  TempDir dir;
  dir.Write("topics/t.txt", "@topic 11 3\n@page\n\tDIR\n");
  std::ostringstream out, err;
  const std::filesystem::path out_dir = dir.path() / "out";
  EXPECT_EQ(RunBuild(dir.path(), out_dir, false, false, out, err), 1);
  EXPECT_FALSE(std::filesystem::exists(out_dir));
  EXPECT_NE(err.str().find("1 error: nothing written"), std::string::npos) << err.str();
}

TEST(BadSourcesTest, AllErrorsOfARunAreListed) {
  TempDir dir;
  dir.Write("topics/a.txt", "@topic 11 3\n@page\n\tDIR\n");
  dir.Write("topics/b.txt", "@topic 11 4\n@page\nA → B\n");
  Diagnostics diags;
  CompiledCourse out;
  EXPECT_FALSE(CompileCourse(dir.path(), false, diags, &out));
  EXPECT_EQ(Errors(diags).size(), 2u);
}

TEST(BadSourcesTest, StrictTurnsMissingTopicsAndDefinitionsIntoErrors) {
  TempDir dir;
  dir.Write("topics/t.txt", "@topic 11 3\n@page\nDIR\n");
  Diagnostics lenient, strict;
  CompiledCourse out;
  EXPECT_TRUE(CompileCourse(dir.path(), false, lenient, &out));
  EXPECT_FALSE(CompileCourse(dir.path(), true, strict, &out));
  const std::vector<std::string> errors = Errors(strict);
  const std::string course = dir.path().string();
  EXPECT_NE(std::find(errors.begin(), errors.end(),
                      course + ": no topic for item 2 of menu 11 (\"cOpy\")"),
            errors.end());
  EXPECT_NE(std::find(errors.begin(), errors.end(), course + ": no definition for \"ABORT\""),
            errors.end());
}

// A menu's "All topics in sequence" is one run through the page history.
TEST(BadSourcesTest, ASequenceOverTheHistoryIsRefused) {
  TempDir dir;
  std::string source;
  for (int position : {2, 3}) {
    source += "@topic 11 " + std::to_string(position) + "\n";
    for (int i = 0; i < 140; ++i) source += "@page\nx\n";
  }
  dir.Write("topics/t.txt", source);
  Diagnostics diags;
  CompiledCourse out;
  EXPECT_FALSE(CompileCourse(dir.path(), false, diags, &out));
  const std::vector<std::string> errors = Errors(diags);
  const std::string expected = dir.path().string() +
                               "/topics/t.txt:1:1: \"All topics in sequence\" of menu 11 (\"File "
                               "Commands\") would hold 280 pages: at most 274";
  EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end());
}

TEST(BadSourcesTest, AKeyboardTopicOverTheCopyBufferIsRefused) {
  TempDir dir;
  // Capitals pack to nothing shorter: each page is about 1700 bytes.
  std::string page = "@page\n";
  for (int i = 0; i < 21; ++i) page += std::string(kLabelRowCells, 'X') + "\n";
  std::string source = "@topic 1 3\n";
  for (int i = 0; i < 11; ++i) source += page;
  source += "@variant 1\n";
  for (int i = 0; i < 11; ++i) source += page;
  dir.Write("topics/t.txt", source);
  Diagnostics diags;
  CompiledCourse out;
  EXPECT_FALSE(CompileCourse(dir.path(), false, diags, &out));
  const std::vector<std::string> errors = Errors(diags);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("topics/t.txt:1:1: the Keyboard topic and its variants take "), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find(" bytes each: at most 14000"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace vx::vxlesson
