#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "console/key_codes.h"
#include "lesson/topic_navigation.h"
#include "questions/answer_check.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/questions/question_fixture.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/record_lines.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using namespace key;
using testing::Keys;
using testing::Padded;
using testing::RowAttrs;
using testing::RowText;

TEST(RunQuestionStep, ActsOnTheOutcome) {
  constexpr int kNone = -1;
  const struct Case {
    const char* name;
    std::vector<int> keys;
    bool start_over;
    int pending;  // kNone: no key handed back
  } cases[] = {
      {"correct, the notice ends on a key", Keys({"dir", kEnter, 'k'}), false, kNone},
      {"empty answer goes on as PgDn", Keys({kEnter}), false, kPgDn},
      {"Esc", Keys({"dir", kEsc}), false, kEsc},
      {"PgUp", Keys({"dir", kPgUp}), false, kPgUp},
      {"PgDn", Keys({"dir", kPgDn}), false, kPgDn},
      {"wrong, try again", Keys({"dur", kEnter, 'y'}), true, kNone},
      {"wrong, no", Keys({"dur", kEnter, 'n'}), false, kNone},
      {"26 characters wrong is no Esc", Keys({"abcdefghijklmnopqrstuvwxyz", kEnter, 'n'}), false, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    std::strcpy(h.tutor.question.answer_lines[1], "DIR\n");
    std::strcpy(h.tutor.question.answer_lines[2], "DIR /W\n");
    h.tutor.question.answer_count = 2;
    h.tutor.question.answer_row = 12;
    h.tutor.question.answer_column = 30;
    h.tutor.topic.topic_pages = 5;
    testing::Push(h.platform, c.keys);
    const PageStep step = RunQuestionStep(h.con, h.tutor.colors, h.tutor.question, h.tutor.record);
    EXPECT_EQ(step.start_over, c.start_over);
    EXPECT_EQ(step.next_key.value_or(kNone), c.pending);
    EXPECT_EQ(h.platform.keys_left(), 0u);
  }
}

// A question topic: page 1 asks, with its field at row 12, column 30 and the
// accepted answers DIR and DIR /W; page 2 follows.
class QuestionTopic : public ::testing::Test {
 protected:
  QuestionTopic()
      : lesson({"160 320 Q\nDIR\nDIR /P\n&12 30\nDIR /W\nWhich command lists files?\n\xEB",
                "\n160 320\nNext page\n\xEB"}) {
    lesson.Install(h.tutor, 1, 0);
    testing::FillScreen(h.con);
  }
  void Start(const std::vector<int>& keys) {
    testing::Push(h.platform, keys);
    testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(h.tutor), 1, 0); });
  }
  const TextScreen& screen() const { return h.con.screen(); }
  std::string attrs(int row) const { return RowAttrs(screen(), row, testing::SchemeLegend(h.tutor.colors)); }

  testing::HeadlessTutor h;
  testing::LessonFixture lesson;
};

TEST_F(QuestionTopic, CorrectAnswerKeepsThePageAsTyped) {
  Start(Keys({"Dir", kEnter, 'k'}));
  EXPECT_EQ(h.tutor.topic.current_page, 1);
  EXPECT_EQ(RowText(screen(), 2), Padded("Which command lists files?"));
  EXPECT_EQ(RowText(screen(), 11), Padded(std::string(29, ' ') + "Dir"));
  EXPECT_EQ(attrs(11), std::string(29, 't') + std::string(42, 'c') + std::string(9, 't'));
  EXPECT_EQ(RowText(screen(), 12), Padded(""));
  EXPECT_EQ(RowText(screen(), 22, 65), "....Page 1 of 2");
}

TEST_F(QuestionTopic, EmptyAnswerGoesToTheNextPage) {
  Start(Keys({kEnter}));
  EXPECT_EQ(h.tutor.topic.current_page, 2);
  EXPECT_EQ(RowText(screen(), 3), Padded("Next page"));
}

TEST_F(QuestionTopic, WrongAnswerAndYesAsksAgainWithAnEmptyField) {
  Start(Keys({"dir /s", kEnter, 'y'}));
  EXPECT_EQ(h.tutor.topic.current_page, 1);
  EXPECT_EQ(RowText(screen(), 11), Padded("")) << "the typed text is gone";
  EXPECT_EQ(attrs(11), std::string(29, 't') + std::string(42, 'c') + std::string(9, 't'));
  EXPECT_TRUE(h.platform.last_cursor().visible);
  EXPECT_EQ(h.platform.last_cursor().column, 29);
  for (int row = 10; row <= 15; ++row) EXPECT_EQ(RowText(screen(), row, 27, 59), std::string(32, ' ')) << row;
}

TEST_F(QuestionTopic, WrongAnswerAndNoShowsBothAnswers) {
  Start(Keys({"dir /s", kEnter, 'n'}));
  EXPECT_EQ(h.tutor.topic.current_page, 1);
  EXPECT_EQ(RowText(screen(), 11), "               Your answer : DIR /S                                             ");
  EXPECT_EQ(RowText(screen(), 12), "            Correct answer : DIR                                                ");
  EXPECT_EQ(attrs(12), std::string(29, 't') + std::string(42, 'c') + std::string(9, 't'));
  EXPECT_EQ(RowText(screen(), 22, 65), "....Page 1 of 2");
}

TEST_F(QuestionTopic, AfterNoTheLearnerPagesOn) {
  Start(Keys({"dir /s", kEnter, 'n', kPgDn}));
  EXPECT_EQ(h.tutor.topic.current_page, 2);
  EXPECT_EQ(RowText(screen(), 3), Padded("Next page"));
}

// Each question's outcome goes to the learner's record with the tries it took.
TEST_F(QuestionTopic, RecordsEachOutcomeWithItsTries) {
  const struct Case {
    const char* name;
    std::vector<int> keys;
    const char* outcome;
  } cases[] = {
      {"right at the first try", Keys({"dir", kEnter, 'k'}), "result=right tries=1"},
      {"right after two wrong answers", Keys({"x", kEnter, 'y', "dir/p", kEnter, 'y', "dir /w", kEnter, 'k'}),
       "result=right tries=3"},
      {"answer shown", Keys({"x", kEnter, 'n'}), "result=shown tries=1"},
      {"left empty", Keys({kEnter}), "result=empty tries=0"},
      {"left with PgDn after a wrong answer", Keys({"x", kEnter, 'y', "d", kPgDn}), "result=empty tries=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor run;
    lesson.Install(run.tutor, 1, 0);
    const std::string record = (lesson.dir() / kLearnerRecordName).string();
    std::filesystem::remove(record);
    run.tutor.record.SetPath(record);
    testing::Push(run.platform, c.keys);
    testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(run.tutor), 1, 0); });
    const testing::Lines lines = testing::RecordLines(record);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], std::string("question menu=1 item=1 page=1 ") + c.outcome + ";");
  }
}

TEST_F(QuestionTopic, EscInTheFieldLeavesTheTopic) {
  h.platform.PushKeys({'d', kEsc});
  EXPECT_EQ(StartTopic(TopicOf(h.tutor), 1, 0), TopicEnd::kAborted);
  EXPECT_EQ(h.tutor.topic.current_page, 1);
}

}  // namespace
}  // namespace vx
