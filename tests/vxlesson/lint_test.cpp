// vxlesson lint: each kind of warning from a small bad source, at its place,
// and drawings that are right left alone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/vxlesson/temp_course.h"
#include "tools/vxlesson/lint_command.h"

namespace vx::vxlesson {
namespace {

using testing::TempDir;

struct CourseFile {
  const char* path;  // relative to the course folder
  const char* content;
};

// The warnings of a course written from `files`, as "file:line:column:
// warning: message" with the file relative to the course folder. A word list
// of the few words the page cases use is written unless the files bring one.
std::vector<std::string> Lint(const std::vector<CourseFile>& files) {
  TempDir dir;
  bool has_words = false;
  for (const CourseFile& f : files) {
    dir.Write(f.path, f.content);
    has_words = has_words || std::string(f.path) == "words.txt";
  }
  if (!has_words) dir.Write("words.txt", "ab\nabcd\nenter\ndir\nswitch\n");
  LintFindings findings;
  std::ostringstream err;
  EXPECT_TRUE(LintCourse(dir.path(), &findings, nullptr, err)) << err.str();
  const std::string prefix = dir.path().string() + "/";
  std::vector<std::string> out;
  for (const LintFinding& f : findings) {
    std::string line = FormatFinding(f);
    for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix))
      line.erase(at, prefix.size());
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> LintTopic(const std::string& pages) {
  const std::string source = "@topic 11 3\n" + pages;
  return Lint({{"topics/t.txt", source.c_str()}});
}

struct PageCase {
  const char* name;
  const char* pages;  // after "@topic 11 3" on line 1
  std::vector<std::string> warnings;
};

// clang-format off
const PageCase kPageCases[] = {
  // Text against a border, inside and outside, colour marks counted in the column.
  {"text touches the right border", "@page\n┌───┐\n│ AB│\n└───┘\n",
   {"topics/t.txt:4:4: warning: text touches a box border: leave a blank between them"}},
  {"text touches the left border", "@page\n┌───┐\n│AB │\n└───┘\n",
   {"topics/t.txt:4:2: warning: text touches a box border: leave a blank between them"}},
  {"the column counts colour marks", "@page\n┌───┐\n│ {c}AB{t}│\n└───┘\n",
   {"topics/t.txt:4:7: warning: text touches a box border: leave a blank between them"}},
  {"text runs through the border", "@page\n┌───┐\n│   │\n│ ABCD\n│   │\n└───┘\n",
   {"topics/t.txt:5:5: warning: text overwrites a box border"}},
  {"a row of the box lacks its border", "@page\n┌───┐\n│   │\n│ A\n│   │\n└───┘\n",
   {"topics/t.txt:5:5: warning: gap in a box border"}},
  // Edges and corners that do not meet.
  {"the right edge moves a column", "@page\n┌───┐\n│   │\n│    │\n└────┘\n",
   {"topics/t.txt:5:6: warning: box edge out of line: it continues one column to the right of the line above"}},
  {"the left edge moves a column", "@page\n ┌───┐\n │   │\n│    │\n└────┘\n",
   {"topics/t.txt:5:1: warning: box edge out of line: it continues one column to the left of the line above"}},
  {"a corner leads nowhere", "@page\n ──┐\n",
   {"topics/t.txt:3:4: warning: box corner has nothing below it to join"}},
  {"a corner with nothing beside it", "@page\n┌\n│\n└\n",
   {"topics/t.txt:3:1: warning: box corner has nothing to its right to join",
    "topics/t.txt:5:1: warning: box corner has nothing to its right to join"}},
  {"a divider without ┬ and ┴", "@page\n┌───┐\n│ │ │\n└───┘\n",
   {"topics/t.txt:4:3: warning: a line meets this one from below without a joint (such as ┬ ┴ ┼)",
    "topics/t.txt:5:3: warning: a line meets this one from above without a joint (such as ┬ ┴ ┼)"}},
  {"a line against a box side without ├", "@page\n┌─┐\n│ │──\n└─┘\n",
   {"topics/t.txt:4:3: warning: a line meets this one from the side without a joint (such as ├ ┤ ┼)"}},
  // Drawings that are right.
  {"a box with a title and a divider",
   "@page\n┌── 1 ──┬───┐\n│ A     │ B │\n├───────┼───┤\n│ 2     │ 3 │\n└───────┴───┘\n", {}},
  {"double lines and their joints", "@page\n╔═══╦═══╗\n║ A ║ B ║\n╚═══╩═══╝\n", {}},
  {"arrows between boxes", "@page\n┌───┐     ┌───┐\n│ A ├────►│ B │\n└───┘     └───┘\n", {}},
  {"the Enter key's arrow", "@page\n Enter (◄─┘)\n", {}},
  {"a pointer under a word", "@page\n   A>DIR /W\n         ▲\n         └── a switch\n", {}},
  {"a tree hangs from its labels", "@page\n C:\\\n  ├── 1\n  │   └── 2\n  └── 3\n", {}},
  {"a tree with labels on its lines", "@page\n      C:\\\n  ┌────┼────┐\n  1    2    3\n", {}},
  {"a table with only a divider", "@page\n A   │ 1\n B   │ 2\n", {}},
  {"a rule", "@page\n ───────────\n", {}},
  {"a box with a shadow", "@page\n┌───┐\n│ A │▓\n└───┘▓\n ▓▓▓▓▓\n", {}},
  // Columns within a block of rows, and hanging indents.
  {"a column one cell out", "@page\n A  ab\n B  ab\n C   ab\n",
   {"topics/t.txt:5:6: warning: column out of line: the rows around it start it 1 cell to the left"}},
  {"a column four cells out", "@page\n ab  ab\n ab  ab\n ab      ab\n",
   {"topics/t.txt:5:10: warning: column out of line: the rows around it start it 4 cells to the left"}},
  {"the column counts colour marks", "@page\n A  ab\n B  ab\n {c}C{t}   ab\n",
   {"topics/t.txt:5:12: warning: column out of line: the rows around it start it 1 cell to the left"}},
  {"an empty row ends the block", "@page\n A  ab\n B  ab\n\n C   ab\n", {}},
  {"numbers lined up on their right", "@page\n ab   12\n ab   34\n ab  123\n", {}},
  {"a heading over a column", "@page\n ab  abcd\n ab    12\n ab    34\n", {}},
  {"columns far apart are other columns", "@page\n A  ab\n B  ab\n C          ab\n", {}},
  {"a hanging indent two cells short",
   "@page\n {c}Ab{t}  abcd ab\n     ab abcd\n   abcd\n",
   {"topics/t.txt:5:4: warning: hanging indent out of line: the text it continues starts 2 cells to the right"}},
  {"a hanging indent in line", "@page\n {c}Ab{t}  abcd ab\n     ab abcd\n     abcd\n A   ab\n", {}},
  {"rows in a box are the box checks'", "@page\n┌──────┐\n│ A ab │\n│ B ab │\n│ C  a │\n└──────┘\n", {}},
  // The page label's row.
  {"text on the label's row",
   "@page\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n   A\n",
   {"topics/t.txt:23:4: warning: text on screen row 22, against the page label: end the page by row 21"}},
  {"a continuation down to the label's row", "@page\n1\n@page continue 20\n1\n2\n3\n",
   {"topics/t.txt:7:1: warning: text on screen row 22, against the page label: end the page by row 21"}},
  {"blanks on the label's row are no text",
   "@page\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n1\n   \n", {}},
  {"a question page on the label's row",
   "@page question 10 30\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n   A\n@answer X\n",
   {"topics/t.txt:23:4: warning: text on screen row 22, against the page label: end the page by row 21"}},
  // Continuation pages.
  {"a continuation of two lines", "@page\n1\n@page continue 12\n1\n\n2\n",
   {"topics/t.txt:4:1: warning: continuation page adds only 2 lines: give it at least 3, or put its text on the page before"}},
  {"a continuation of one line", "@page\n1\n@page continue 12\n1\n",
   {"topics/t.txt:4:1: warning: continuation page adds only 1 line: give it at least 3, or put its text on the page before"}},
  {"a continuation of three lines", "@page\n1\n@page continue 12\n1\n2\n3\n", {}},
  {"a question that continues a screen", "@page\n1\n@page continue 12 question 18 30\n1\n@answer X\n", {}},
};
// clang-format on

TEST(LintTest, PagesAreWarnedAboutAtTheirPlace) {
  for (const PageCase& c : kPageCases)
    EXPECT_EQ(LintTopic(c.pages), c.warnings) << c.name << ":\n" << c.pages;
}

TEST(LintTest, KeyboardVariantPagesAreLinted) {
  const std::vector<std::string> warnings =
      Lint({{"topics/k.txt", "@topic 1 3\n@page\n1\n@variant 1\n@page\n┌───┐\n│ AB│\n└───┘\n"}});
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "topics/k.txt:7:4: warning: text touches a box border: leave a blank between them"});
}

constexpr const char* kLessonQuestion =
    "@topic 1 8\n@page question 18 30\n  Q\n  Which kind of port sends one bit at a time?\n"
    "@answer SERIAL\n@answer SERIAL PORT\n@answer RS-232\n";

TEST(LintTest, TheSameQuestionInALessonAndATestTakesTheSameAnswers) {
  struct BankCase {
    const char* name;
    const char* bank;
    std::vector<std::string> warnings;
  };
  const BankCase cases[] = {
      {"same text, fewer answers",
       "@bank HARDWARE\n\n@question\nWhich kind of port sends\none bit at a time?\n@answer SERIAL\n@answer "
       "SERIAL PORT\n",
       {"tests/h.txt:3:1: warning: the same question at topics/t.txt:2 accepts other answers: only the "
        "lesson takes \"RS-232\""}},
      {"other text, the same first answer, other answers",
       "@bank HARDWARE\n@question\nA modem goes on which port?\n@answer SERIAL\n@answer COM1\n",
       {"tests/h.txt:2:1: warning: the same question at topics/t.txt:2 accepts other answers: only the "
        "lesson takes \"SERIAL PORT\", \"RS-232\"; only the test takes \"COM1\""}},
      {"the same answers in another order",
       "@bank HARDWARE\n@question\nWhich kind of port sends one bit at a time?\n@answer RS-232\n@answer "
       "SERIAL\n@answer SERIAL PORT\n",
       {}},
      {"another question",
       "@bank HARDWARE\n@question\nWhich port does a printer use?\n@answer PARALLEL\n@answer SERIAL\n", {}},
      {"a multiple-choice question of the same text",
       "@bank HARDWARE\n@question\nWhich kind of port sends one bit at a time?\n@right SERIAL\n@wrong "
       "PARALLEL\n",
       {}},
  };
  for (const BankCase& c : cases) {
    EXPECT_EQ(Lint({{"topics/t.txt", kLessonQuestion},
                    {"tests/h.txt", c.bank},
                    {"words.txt", "which\nkind\nof\nport\nsends\none\nbit\nat\ntime\nmodem\ngoes\non\ndoes\n"
                                  "printer\nuse\nserial\nparallel\n"}}),
              c.warnings)
        << c.name;
  }
}

TEST(LintTest, GlossaryLinesStayClearOfThePanesFrame) {
  std::string kept = "|";  // 46 cells: one cell more than the wrap leaves
  while (kept.size() < 46) kept += "ab ";
  kept.resize(46);
  kept += "a";
  const std::string wide_word(46, 'b');
  const std::string glossary = "@term ABORT\n" + kept + "\n|ab ab\n\n" + "Ab " + wide_word + " ab.\n" +
                               "@term ADDRESS\n|ab  ab\n|ab  ab\n|ab   ab\n@term ADAPTER\n|ab    ab\n|ab    12\n|ab   123\n";
  const std::vector<std::string> warnings =
      Lint({{"glossary.txt", glossary.c_str()}, {"words.txt", ("ab\n" + wide_word + "\n").c_str()}});
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "glossary.txt:2:47: warning: line reaches the definition pane's right frame: keep it to 45 "
                "columns, with a blank before the frame",
                "glossary.txt:5:4: warning: line reaches the definition pane's right frame: keep it to 45 "
                "columns, with a blank before the frame",
                "glossary.txt:9:7: warning: table column out of line: the rows around it start it 1 cell to "
                "the left",
            }));
}

TEST(LintTest, AnAnswerTheQuestionNamesIsWarnedAbout) {
  struct GiveawayCase {
    const char* name;
    const char* page;  // after "@topic 1 8" and "@page question 18 30"
    std::vector<std::string> warnings;
  };
  const GiveawayCase cases[] = {
      {"the question's own word", "  Ab abcd dir?\n@answer DIR\n@answer ENTER\n",
       {"topics/t.txt:4:9: warning: the answer \"DIR\" stands in the question's own words and gives itself "
        "away (a deliberate case is marked \"; lint: answer in question\")"}},
      {"the plural of its word", "  Ab abcd?\n@answer ENTER\n@answer ABS\n",
       {"topics/t.txt:5:9: warning: the answer \"ABS\" stands in the question's own words and gives itself "
        "away (a deliberate case is marked \"; lint: answer in question\")"}},
      {"a device's colon", "  Ab dir?\n@answer DIR:\n",
       {"topics/t.txt:4:9: warning: the answer \"DIR:\" stands in the question's own words and gives itself "
        "away (a deliberate case is marked \"; lint: answer in question\")"}},
      {"in an example row", "  Ab:\n     dir abcd\n@answer DIR\n", {}},
      {"in quotes", "  Ab \"dir\" abcd\n@answer DIR\n", {}},
      {"a highlighted command", "  Ab {c}dir{t} abcd\n@answer DIR\n", {}},
      {"an answer of two words", "  Ab dir?\n@answer DIR AB\n", {}},
      {"a pattern, not a word", "  Ab dir?\n@answer *.DIR\n", {}},
      {"marked as meant", "  Ab dir abcd?\n; lint: answer in question (a choice)\n@answer DIR\n", {}},
  };
  for (const GiveawayCase& c : cases) {
    const std::string topic = std::string("@topic 1 8\n@page question 18 30\n") + c.page;
    EXPECT_EQ(Lint({{"topics/t.txt", topic.c_str()}}), c.warnings) << c.name;
  }
  EXPECT_EQ(Lint({{"tests/d.txt",
                   "@bank DOS\n@question\nAb dir abcd?\n@answer DIR\n@question\nAb \"dir\"?\n@answer DIR\n"
                   "@question\n; lint: answer in question\nAb dir?\n@answer DIR\n"}}),
            std::vector<std::string>{
                "tests/d.txt:4:9: warning: the answer \"DIR\" stands in the question's own words and gives itself "
                "away (a deliberate case is marked \"; lint: answer in question\")"});
}

TEST(LintTest, WordsOutsideTheWordListAreWarnedAbout) {
  const std::vector<std::string> warnings = Lint({
      {"words.txt", "# the course's words\ndisk\nadapter\nlabel\nand\nthe\n"},
      {"topics/t.txt",
       "; a comment: dsik\n@topic 11 3 Dir\n@page\n{c}DISK{t}s and the dsik's Label\n"
       "@page question 18 30\n  the adaptor\n@answer ADAPTOR\n"},
      {"glossary.txt", "@term ADAPTER\nThe adaptor.\n"},
      {"tests/t.txt", "@bank DOS\n@question\nThe disk\n@right adapter\n@wrong adaptor\n"},
      {"opening1.txt", "; the labl\n"},
  });
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "glossary.txt:2:5: warning: unknown word \"adaptor\" (not in words.txt)",
                          "opening1.txt:1:7: warning: unknown word \"labl\" (not in words.txt)",
                          "tests/t.txt:5:8: warning: unknown word \"adaptor\" (not in words.txt)",
                          "topics/t.txt:4:4: warning: unknown word \"DISKs\" (not in words.txt)",
                          "topics/t.txt:4:21: warning: unknown word \"dsik\" (not in words.txt)",
                          "topics/t.txt:6:7: warning: unknown word \"adaptor\" (not in words.txt)",
                          "topics/t.txt:7:9: warning: the answer \"ADAPTOR\" stands in the question's own words "
                          "and gives itself away (a deliberate case is marked \"; lint: answer in question\")",
                      }));
}

TEST(LintTest, WordsOfALine) {
  struct WordCase {
    const char* line;
    SourceKind kind;
    std::vector<std::pair<std::string, int>> words;  // in small letters, column
  };
  const WordCase cases[] = {
      {"A PC's disk, don't", SourceKind::kTopics, {{"pc", 3}, {"disk", 8}, {"don't", 14}}},
      {"{c}COPY{t} A:*.TXT B:", SourceKind::kTopics, {{"copy", 4}, {"txt", 16}}},
      {"{{c} LPT1 80286", SourceKind::kTopics, {{"lpt", 6}}},
      {"café 'quoted'", SourceKind::kGlossary, {{"café", 1}, {"quoted", 7}}},
      {"@@ at", SourceKind::kTopics, {{"at", 4}}},
      {"@wrong the disk", SourceKind::kBank, {{"the", 8}, {"disk", 12}}},
      {"@answer THE DISK", SourceKind::kBank, {}},
      {"@topic 3 14 aRtificial intellegence", SourceKind::kTopics, {}},
      {"; a comment", SourceKind::kTopics, {}},
      {"; a screen line", SourceKind::kOpening, {{"screen", 5}, {"line", 12}}},
  };
  for (const WordCase& c : cases) {
    std::vector<std::pair<std::string, int>> got;
    for (const SourceWord& w : WordsOfLine(c.line, c.kind)) got.emplace_back(w.word, w.column);
    EXPECT_EQ(got, c.words) << c.line;
  }
}

TEST(LintTest, ACourseWithoutAWordListSaysSo) {
  TempDir dir;
  dir.Write("topics/t.txt", "@topic 11 3\n@page\nsome words\n");
  LintFindings findings;
  WordList unknown;
  std::ostringstream err;
  ASSERT_TRUE(LintCourse(dir.path(), &findings, &unknown, err));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(FormatFinding(findings[0]),
            (dir.path() / "words.txt").string() + ": warning: no word list: the spelling is not checked");
  EXPECT_EQ(unknown, (WordList{"some", "words"}));
}

TEST(LintTest, TheCommandListsWarningsAndSetsItsExitStatus) {
  TempDir dir;
  dir.Write("words.txt", "disk\n");
  dir.Write("topics/t.txt", "@topic 11 3\n@page\ndisk\n");
  std::ostringstream out, err;
  EXPECT_EQ(LintMain({dir.path().string()}, out, err), 0);
  EXPECT_EQ(out.str(), "");

  dir.Write("topics/t.txt", "@topic 11 3\n@page\ndisk dsik\nfloppy\n");
  out.str("");
  EXPECT_EQ(LintMain({dir.path().string()}, out, err), 1);
  const std::string t = (dir.path() / "topics/t.txt").string();
  EXPECT_EQ(out.str(), t + ":3:6: warning: unknown word \"dsik\" (not in words.txt)\n" + t +
                           ":4:1: warning: unknown word \"floppy\" (not in words.txt)\n");
  EXPECT_NE(err.str().find("2 warnings"), std::string::npos) << err.str();

  out.str("");
  EXPECT_EQ(LintMain({dir.path().string(), "--new-words"}, out, err), 1);
  EXPECT_EQ(out.str(), "dsik\nfloppy\n");
}

TEST(LintTest, ACourseThatDoesNotBuildIsRefused) {
  TempDir dir;
  dir.Write("topics/t.txt", "@topic 11 3\n@page\n\tDIR\n");
  std::ostringstream out, err;
  EXPECT_EQ(LintMain({dir.path().string()}, out, err), 1);
  EXPECT_NE(err.str().find("topics/t.txt:3:1: tab character: use blanks"), std::string::npos) << err.str();
  EXPECT_EQ(LintMain({(dir.path() / "missing").string()}, out, err), 1);
  EXPECT_EQ(LintMain({}, out, err), 2);
}

}  // namespace
}  // namespace vx::vxlesson
