#include "formats/question_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lesson/lesson_fixture.h"
#include "tests/support/headless_tutor.h"

namespace vx {
namespace {

struct BlockCase {
  const char* name;
  char letter;
  std::string bytes;  // the block, from the line after the header
  bool complete;
  PageKind kind;
  int count;
  std::vector<std::pair<int, std::string>> slots;
  int row;  // the field position afterwards; 7, 9 before
  int column;
  int next;  // the byte read after the block
  int beeps = 0;
};

std::string Numbered(int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out.append("A").append(std::to_string(i)).append("\n");
  return out;
}

TEST(ReadQuestionBlock, SlotsCountAndFieldPosition) {
  const BlockCase cases[] = {
      {"position line", 'Q', "X\nY\n& 20 30\nZ\nbody", true, PageKind::kQuestion, 2,
       {{1, "X\n"}, {2, "Z\n"}}, 20, 30, 'b'},
      {"letter line", 'Q', "X\nY\nQ\nbody", true, PageKind::kQuestion, 2,
       {{1, "X\n"}, {2, "Y\n"}, {3, "Q\n"}}, 7, 9, 'b'},
      {"position line first: no answers", 'Q', "&5 6\nZ\nbody", true, PageKind::kPlain, 0,
       {{0, "Z\n"}}, 5, 6, 'b'},
      {"keyboard block", 'K', "3\n100\n200\n300\n& 20 40\nlast\nb", true, PageKind::kKeyboard, 4,
       {{1, "3\n"}, {2, "100\n"}, {3, "200\n"}, {4, "last\n"}}, 20, 40, 'b'},
      {"the other letter is no letter line", 'K', "1\nQ\nK\nb", true, PageKind::kKeyboard, 2,
       {{2, "Q\n"}}, 7, 9, 'b'},
      {"letter line first", 'K', "K\nb", true, PageKind::kPlain, 0, {}, 7, 9, 'b'},
      {"position line without a column", 'Q', "X\n&20\nZ\nb", true, PageKind::kQuestion, 1,
       {{1, "Z\n"}}, 7, 9, 'b'},
      {"position off the screen", 'Q', "X\n& 30 90\nZ\nb", true, PageKind::kQuestion, 1, {}, 7, 9, 'b'},
      {"line longer than a slot", 'Q', std::string(100, 'L') + "\nQ\nb", true, PageKind::kQuestion, 2,
       {{1, std::string(79, 'L')}, {2, std::string(21, 'L') + "\n"}}, 7, 9, 'b'},
      {"fifteen lines without an end", 'Q', Numbered(16), true, PageKind::kQuestion, 15,
       {{1, "A1\n"}, {15, "A15\n"}}, 7, 9, 'A', 1},
      {"file ends in the block", 'Q', "X\nY", false, PageKind::kPlain, 0, {}, 7, 9, -1},
      {"file ends after the position line", 'Q', "X\n& 1 1\n", false, PageKind::kPlain, 0, {}, 1, 1, -1},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    testing::LessonFixture lesson({c.bytes});
    lesson.Install(h.tutor, 0, 0);
    h.tutor.question.answer_row = 7;
    h.tutor.question.answer_column = 9;
    h.tutor.files.lesson.Seek(0);
    const QuestionBlockRead read = ReadQuestionBlock(h.tutor.files.lesson, c.letter, h.tutor.question);
    EXPECT_EQ(read.complete, c.complete);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(h.tutor.question.answer_count, c.count);
    for (const auto& [slot, text] : c.slots) EXPECT_EQ(h.tutor.question.answer_lines[slot], text) << slot;
    EXPECT_EQ(h.tutor.question.answer_row, c.row);
    EXPECT_EQ(h.tutor.question.answer_column, c.column);
    EXPECT_EQ(h.tutor.files.lesson.Get(), c.next);
    EXPECT_EQ(read.overfull ? 1 : 0, c.beeps);  // the renderer beeps for an overfull block
  }
}

}  // namespace
}  // namespace vx
