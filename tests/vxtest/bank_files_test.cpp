/*
 * These tests drive question banks through compiling, checking, unpacking, decoding and encoding,
 * and mostly compare exact strings so that a change of format shows at once. The usual path starts
 * with source text written to a temporary course folder and compiled into two strings, the
 * questions and their index, which are then compared, read back or damaged. After its heading the
 * index has a line for each of three banks, in the order HARDWARE, DOS, SOFTWARE, with the byte
 * offset of the bank's first record and its number of questions. The right choice is counted from
 * 1 in a record but from 0 in a decoded question.
 */
#include "vxtest/bank_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vxtest/bank.h"

namespace vx::testbank {
namespace {

namespace fs = std::filesystem;

// A course folder that exists as long as the object does. The process id keeps test programs
// running side by side apart, and the name separates folders within one program.
class CourseDir {
 public:
  explicit CourseDir(const std::string& name)
      : root_(fs::path(::testing::TempDir()) / ("vxbank_" + std::to_string(::getpid()) + "_" + name)) {
    // Files left from an earlier run under the same path would be compiled as part of the course,
    // so they go first.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~CourseDir() { fs::remove_all(root_); }
  // Makes the folders in between, so "tests/dos.txt" can be written to an empty course. The stream
  // is a temporary that closes at the end of its statement, so the file is complete before the
  // compiler opens it.
  void Write(const std::string& relative, const std::string& content) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// The second question holds the edge cases: blank lines around the text are dropped but the one
// inside stays, a line begins with the record mark #, one character takes three bytes in UTF-8,
// and the same answer comes twice, once with blanks around it.
const char kDosBank[] =
    "; a comment\n"
    "@bank DOS\n"
    "\n"
    "@question\n"
    "Which command lists the files of a directory?\n"
    "@wrong TYPE\n"
    "@right DIR\n"
    "\n"
    "@question\n"
    "\n"
    "#1: type the command\n"
    "\n"
    "that clears the screen \xE2\x94\x80 now.\n"
    "\n"
    "@answer CLS\n"
    "@answer  CLS  \n";

TEST(CompileBanksTest, WritesTheDocumentedRecordsAndIndex) {
  CourseDir course("records");
  course.Write("tests/dos.txt", kDosBank);
  course.Write("tests/hw.txt", "@bank HARDWARE\n@question\n@@ sign\n@wrong A\n@wrong B\n@right C\n");
  std::string txt, ndx;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(CompileBanks(course.root(), &txt, &ndx, &errors)) << errors[0].message;
  // The header gives one line of text, three choices, and the third as the right one. The doubled
  // @ of the source stands for a single one.
  const std::string hardware = "#C 1 3 3\n@ sign\nA\nB\nC\n";
  // HARDWARE comes first although its file sorts after dos.txt, as records follow the order of the
  // banks. A text line that begins with # gets a second one, so it can't be taken for a header,
  // and the line-drawing character becomes the single byte C4.
  const std::string dos =
      "#C 1 2 2\nWhich command lists the files of a directory?\nTYPE\nDIR\n"
      "#T 3 2\n##1: type the command\n\nthat clears the screen \xC4 now.\nCLS\nCLS\n";
  EXPECT_EQ(txt, hardware + dos);
  // The HARDWARE record takes 9 + 7 + 2 + 2 + 2 = 22 bytes, so the DOS bank starts at offset 22. A
  // bank without questions is written as "0 0".
  EXPECT_EQ(ndx, "VXTEST\n0 1\n" + std::to_string(hardware.size()) + " 2\n0 0\n");
}

TEST(CompileBanksTest, CourseWithoutTestsGivesEmptyBanks) {
  CourseDir course("empty");
  // The text starts out as "x" to show that compiling replaces what the string held.
  std::string txt = "x", ndx;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(CompileBanks(course.root(), &txt, &ndx, &errors));
  EXPECT_EQ(txt, "");
  EXPECT_EQ(ndx, "VXTEST\n0 0\n0 0\n0 0\n");
  std::vector<std::string> problems;
  EXPECT_TRUE(CheckBanks(txt, ndx, &problems));
}

TEST(CompileBanksTest, UnpackedSourcesCompileToTheSameBytes) {
  CourseDir course("roundtrip");
  course.Write("tests/dos.txt", kDosBank);
  course.Write("tests/other.txt",
               "@bank SOFTWARE\n@question\nA spreadsheet holds\n\ncells.\n@right rows and columns\n"
               "@wrong pages\n@wrong #hash\n@bank HARDWARE\n@question\n@@home\n@answer A:\n");
  std::string txt, ndx;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(CompileBanks(course.root(), &txt, &ndx, &errors));

  std::map<std::string, std::string> files;
  std::string error;
  ASSERT_TRUE(UnpackBanks(txt, ndx, &files, &error)) << error;
  // Each of the three banks has questions here, and unpacking gives three files.
  EXPECT_EQ(files.size(), 3u);
  ASSERT_TRUE(files.count("tests/dos.txt"));
  CourseDir again("roundtrip2");
  for (const auto& [path, content] : files) again.Write(path, content);
  std::string txt2, ndx2;
  ASSERT_TRUE(CompileBanks(again.root(), &txt2, &ndx2, &errors));
  EXPECT_EQ(txt2, txt);
  EXPECT_EQ(ndx2, ndx);

  Banks banks;
  ASSERT_TRUE(DecodeBanks(txt, ndx, &banks, &error)) << error;
  const Question& q = banks[2].questions[0];
  EXPECT_EQ(q.text, (std::vector<std::string>{"A spreadsheet holds", "", "cells."}));
  EXPECT_EQ(q.choices, (std::vector<std::string>{"rows and columns", "pages", "#hash"}));
  EXPECT_EQ(q.right, 0);
  EXPECT_EQ(banks[0].questions[0].text[0], "@home");
  EXPECT_EQ(banks[1].questions[1].answers, (std::vector<std::string>{"CLS", "CLS"}));
}

// One faulty source with the place and the wording expected in its first error. Lines and columns
// count from 1.
struct ErrorCase {
  const char* source;
  int line;
  int column;
  const char* message;  // a part of the message
};

TEST(CompileBanksTest, ReportsErrorsWithLineAndColumn) {
  const std::string ok_choices = "@right A\n@wrong B\n";
  // A fault in one character points at that character: in "@answer DIR a:" the small letter is in
  // column 13. A line that is too long points at the first character past the limit, so 41 letters
  // after "@answer " give column 8 + 41 = 49. Columns count characters, not bytes, or the last
  // sign of "Q ─ €" would not be in column 5. What is missing from a whole question is reported at
  // its @question line.
  const ErrorCase cases[] = {
      {"@bank DOS\n@question\nQ\n@rigth A\n", 4, 1, "unknown directive @rigth"},
      {"@bank DISK\n", 1, 7, "unknown bank \"DISK\""},
      {"@question\nQ\n@answer A\n", 1, 1, "outside a bank"},
      {"@bank DOS\nsome text\n", 2, 1, "text outside a question"},
      {"@bank DOS\n@question\nQ\n@wrong A\n@wrong B\n", 2, 1, "no @right"},
      {"@bank DOS\n@question\nQ\n@right A\n@right B\n", 5, 1, "more than one @right"},
      {"@bank DOS\n@question\nQ\n@right A\n", 2, 1, "fewer than 2 choices"},
      {"@bank DOS\n@question\nQ\n@right A\n@wrong B\n@wrong C\n@wrong D\n@wrong E\n@wrong F\n", 9, 1,
       "more than 5 choices"},
      {"@bank DOS\n@question\nQ\n@right A\n@answer B\n", 5, 1, "not both"},
      {"@bank DOS\n@question\nQ\n@answer DIR a:\n", 4, 13, "capitals"},
      {"@bank DOS\n@question\nQ\n@answer 12345678901234567890123456789012345678901\n", 4, 49,
       "more than 40"},
      {"@bank DOS\n@question\nQ\n@wrong B\n@right "
       "12345678901234567890123456789012345678901234567890123456789012345678901\n",
       5, 78, "more than 70"},
      {"@bank DOS\n@question\n1\n2\n3\n4\n5\n6\n7\n@answer A\n", 2, 1, "more than 6 lines"},
      {"@bank DOS\n@question\n"
       "12345678901234567890123456789012345678901234567890123456789012345678901234567\n@answer A\n",
       3, 77, "more than 76"},
      {"@bank DOS\n@question\nQ\n@answer\tA\n", 4, 8, "tab"},
      {"@bank DOS\n@question\n\xE2\x82\xAC and \xE2\x82\xAC\xE2\x82\xAC \xE2\x82\xAC\n@answer A\n", 3, 1,
       "cannot show"},
      {"@bank DOS\n@question\nQ \xE2\x94\x80 \xE2\x82\xAC\n@answer A\n", 3, 5, "cannot show"},
      {"@bank DOS\n@question\n\n@answer A\n", 2, 1, "without text"},
      {"@bank DOS\n@question\nQ\n\n", 2, 1, "without choices"},
      {"@bank DOS\n@question\nQ\n@answer A\nmore text\n", 5, 1, "after the choices"},
      {"@bank DOS\n@right A\n", 2, 1, "outside a question"},
      {"@bank DOS\n@question\nQ\n@answer \n", 4, 9, "without text"},
      {"@bank DOS\n", 1, 1, "has no questions"},
  };
  for (const ErrorCase& c : cases) {
    CourseDir course("errors");
    course.Write("tests/bank.txt", c.source);
    std::string txt, ndx;
    std::vector<Diagnostic> errors;
    EXPECT_FALSE(CompileBanks(course.root(), &txt, &ndx, &errors)) << c.source;
    ASSERT_FALSE(errors.empty()) << c.source;
    const Diagnostic& d = errors[0];
    EXPECT_EQ(fs::path(d.file).filename(), "bank.txt");
    EXPECT_EQ(d.line, c.line) << c.source << d.message;
    EXPECT_EQ(d.column, c.column) << c.source << d.message;
    EXPECT_NE(d.message.find(c.message), std::string::npos) << c.source << " gave: " << d.message;
  }
}

TEST(CompileBanksTest, RepeatedBankNamesTheFirstPlaceAndAllErrorsAreReported) {
  CourseDir course("repeat");
  course.Write("tests/a.txt", "@bank DOS\n@question\nQ\n@answer A\n");
  course.Write("tests/b.txt", "@bank DOS\n@question\nQ\n@answer a\n");
  std::string txt, ndx;
  std::vector<Diagnostic> errors;
  EXPECT_FALSE(CompileBanks(course.root(), &txt, &ndx, &errors));
  ASSERT_EQ(errors.size(), 2u) << errors.back().message;
  EXPECT_EQ(fs::path(errors[0].file).filename(), "b.txt");
  EXPECT_NE(errors[0].message.find("already given at"), std::string::npos);
  EXPECT_NE(errors[0].message.find("a.txt:1"), std::string::npos) << errors[0].message;
  EXPECT_EQ(errors[1].line, 4);
}

TEST(CheckBanksTest, DamagedPairsAreRefused) {
  const std::string txt = "#C 1 2 1\nQ\nA\nB\n#T 1 1\nQ2\nX\n";
  // The first record is 9 + 2 + 2 + 2 = 15 bytes long, which is where the DOS bank must start.
  const std::string ndx = "VXTEST\n0 1\n15 1\n0 0\n";
  std::vector<std::string> problems;
  ASSERT_TRUE(CheckBanks(txt, ndx, &problems)) << problems[0];
  struct Case {
    std::string txt, ndx;
  };
  // Each pair breaks one rule: the heading, the number of index lines, an offset or count that
  // doesn't fit the records, bytes that belong to no bank, a record cut short, or a header or line
  // out of range.
  const Case cases[] = {
      {txt, "VXTUTOR\n0 1\n15 1\n0 0\n"},
      {txt, "VXTEST\n0 1\n15 1\n"},
      {txt, "VXTEST\n0 1\n14 1\n0 0\n"},
      {txt, "VXTEST\n0 2\n15 1\n0 0\n"},
      {txt, "VXTEST\n0 1\n15 x\n0 0\n"},
      {txt, "VXTEST\n0 1\n0 0\n0 0\n"},
      {txt, "VXTEST\n0 -1\n15 1\n0 0\n"},
      {txt + "extra\n", ndx},
      {txt.substr(0, txt.size() - 2), ndx},
      {"#C 1 2 3\nQ\nA\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"#C 1 1 1\nQ\nA\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"#C 1 2 1\n#Q\nA\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"#X 1 2 1\nQ\nA\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"#C 1 2 1\nQ\n\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"#C 0 2 1\nQ\nA\nB\n#T 1 1\nQ2\nX\n", ndx},
      {"", "VXTEST\n0 1\n0 0\n0 0\n"},
  };
  for (const Case& c : cases) {
    problems.clear();
    EXPECT_FALSE(CheckBanks(c.txt, c.ndx, &problems)) << c.txt << "|" << c.ndx;
    EXPECT_EQ(problems.size(), 1u);
  }
}

// Damage a good pair at random: the reader must never fail badly, and what it
// accepts must be exactly what the writer would have written.
TEST(CheckBanksTest, RandomDamageIsRefusedOrReadExactly) {
  CourseDir course("mutate");
  course.Write("tests/dos.txt", kDosBank);
  course.Write("tests/hw.txt", "@bank HARDWARE\n@question\nKeys\n@wrong A\n@right B\n");
  std::string txt, ndx;
  std::vector<Diagnostic> errors;
  ASSERT_TRUE(CompileBanks(course.root(), &txt, &ndx, &errors));
  const char alphabet[] = "#CT0123456789 \nA-";
  uint32_t seed = 12345;
  // A fixed seed makes every run repeat the same damage. The shift drops the low bits, which
  // repeat after short periods in a generator of this kind.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string t = txt, n = ndx;
    std::string& target = next() % 3 == 0 ? n : t;
    const int edits = 1 + next() % 3;
    // Deletions can empty the string, and the remainder by its size below would then divide by
    // zero.
    for (int e = 0; e < edits && !target.empty(); ++e) {
      const size_t at = next() % target.size();
      switch (next() % 3) {
        // The size of the array includes its closing zero byte, which must not be picked.
        case 0: target[at] = alphabet[next() % (sizeof alphabet - 1)]; break;
        case 1: target.erase(at, 1); break;
        default: target.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]); break;
      }
    }
    Banks banks;
    std::string error;
    if (!DecodeBanks(t, n, &banks, &error)) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++accepted;
    std::string t2, n2;
    EncodeBanks(banks, &t2, &n2);
    ASSERT_EQ(t2, t) << "accepted damaged questions that read back differently";
    // The index need not come back byte for byte; it only must not grow.
    ASSERT_EQ(n2.size() <= n.size(), true);
    Banks again;
    ASSERT_TRUE(DecodeBanks(t2, n2, &again, &error));
  }
  // Without this the test would pass even if the reader refused everything.
  EXPECT_GT(accepted, 0) << "some edits (a changed letter of a text) leave a valid pair";
}

}  // namespace
}  // namespace vx::testbank
