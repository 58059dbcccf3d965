#include "questions/answer_check.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/key_codes.h"
#include "tests/lesson/page_screen.h"
#include "tests/questions/question_fixture.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using namespace key;
using testing::Keys;
using testing::RowAttrs;
using testing::RowText;

// A question with its answer field at 1-based row 12, column 30.
void SetQuestion(Tutor& tutor, std::initializer_list<const char*> answers, int row = 12, int column = 30) {
  int slot = 0;
  for (const char* a : answers) std::strcpy(tutor.question.answer_lines[++slot], a);
  tutor.question.answer_count = slot;
  tutor.question.answer_row = row;
  tutor.question.answer_column = column;
}

std::string VerdictText(const AnswerVerdict& v) {
  switch (v.kind) {
    case AnswerVerdict::Kind::kCorrect: return "correct";
    case AnswerVerdict::Kind::kEmpty: return "empty";
    case AnswerVerdict::Kind::kLeft: return "left " + std::to_string(KeyOf(v.left_by));
    case AnswerVerdict::Kind::kWrong: return "wrong " + std::to_string(v.length);
  }
  return "?";
}

TEST(JudgeAnswer, JudgesTheTypedAnswer) {
  const struct Case {
    const char* name;
    std::vector<const char*> answers;
    std::vector<int> keys;
    std::string verdict;
    int count = 0;  // 0: all the answers given
  } cases[] = {
      {"first answer", {"DIR\n", "DIR /W\n"}, Keys({"dir", kEnter}), "correct"},
      {"second answer", {"DIR\n", "DIR /W\n"}, Keys({"dir /w", kEnter}), "correct"},
      {"capitals typed", {"DIR\n", "DIR /W\n"}, Keys({"DIR", kEnter}), "correct"},
      {"a trailing blank is wrong", {"DIR\n", "DIR /W\n"}, Keys({"dir ", kEnter}), "wrong 5"},
      {"a prefix is wrong", {"DIR\n", "DIR /W\n"}, Keys({"di", kEnter}), "wrong 3"},
      {"a blank alone is wrong, not empty", {"DIR\n"}, Keys({" ", kEnter}), "wrong 2"},
      {"small letters stored never match", {"dir\n"}, Keys({"dir", kEnter}), "wrong 4"},
      {"only the first count answers count", {"A\n", "B\n"}, Keys({"b", kEnter}), "wrong 2", 1},
      {"empty", {"DIR\n"}, Keys({kEnter}), "empty"},
      {"Esc", {"DIR\n"}, Keys({"dir", kEsc}), "left 27"},
      {"PgUp", {"DIR\n"}, Keys({"dir", kPgUp}), "left 201"},
      {"PgDn is not judged", {"DIR\n"}, Keys({"dir", kPgDn}), "left 209"},
      // 26 characters and the newline make 27, the code of Esc: the kind tells them apart.
      {"26 characters wrong", {"DIR\n"}, Keys({"abcdefghijklmnopqrstuvwxyz", kEnter}), "wrong 27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    int slot = 0;
    for (const char* a : c.answers) std::strcpy(h.tutor.question.answer_lines[++slot], a);
    h.tutor.question.answer_row = 12;
    h.tutor.question.answer_column = 30;
    testing::Push(h.platform, c.keys);
    EXPECT_EQ(VerdictText(JudgeAnswer(h.con, h.tutor.colors, h.tutor.question, c.count > 0 ? c.count : slot)), c.verdict);
  }
}

TEST(ShowAnswers, WrongAnswerShowsBothAnswersBesideTheField) {
  testing::HeadlessTutor h;
  testing::FillScreen(h.con);
  SetQuestion(h.tutor, {"DIR\n", "DIR /W\n"});
  h.platform.PushText("dir /p\r");
  ASSERT_EQ(JudgeAnswer(h.con, h.tutor.colors, h.tutor.question, 2).kind, AnswerVerdict::Kind::kWrong);
  ShowAnswers(h.con, h.tutor.colors, h.tutor.question);

  const TextScreen& s = h.con.screen();
  const auto legend = testing::SchemeLegend(h.tutor.colors);
  EXPECT_EQ(RowText(s, 10), std::string(80, '.'));
  EXPECT_EQ(RowText(s, 11), "...............Your answer : DIR /P                                    .........");
  EXPECT_EQ(RowAttrs(s, 11, legend), std::string(15, '?') + std::string(14, 't') + std::string(42, 'c') + std::string(9, '?'));
  EXPECT_EQ(RowText(s, 12), "............Correct answer : DIR................................................");
  EXPECT_EQ(RowAttrs(s, 12, legend), std::string(12, '?') + std::string(17, 't') + std::string(42, 'c') + std::string(9, '?'));
  EXPECT_EQ(RowText(s, 13), std::string(80, '.'));
  EXPECT_STREQ(h.tutor.question.answer_lines[1], "DIR\n") << "the page's answer lines stay as read";
}

// A field too near the left edge: the labels start at column 0 of their own
// rows instead of running back into the rows above.
TEST(ShowAnswers, LabelsOfAFieldNearTheLeftEdgeStayInTheirRows) {
  testing::HeadlessTutor h;
  testing::FillScreen(h.con);
  SetQuestion(h.tutor, {"DIR\n"}, 12, 5);
  h.platform.PushText("dir /p\r");
  ASSERT_EQ(JudgeAnswer(h.con, h.tutor.colors, h.tutor.question, 1).kind, AnswerVerdict::Kind::kWrong);
  ShowAnswers(h.con, h.tutor.colors, h.tutor.question);
  const TextScreen& s = h.con.screen();
  EXPECT_EQ(RowText(s, 10), std::string(80, '.'));
  EXPECT_EQ(RowText(s, 11), "YourDIR /P                                    ..................................");
  EXPECT_EQ(RowText(s, 12), "CorrDIR answer : ...............................................................");
  EXPECT_EQ(RowText(s, 13), std::string(80, '.'));
}

}  // namespace
}  // namespace vx
