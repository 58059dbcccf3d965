// Random lesson bytes through the renderer: whatever a lesson file holds, the
// page stays inside the page area and the reading inside the file. Rows are
// stored up to row 22, column 40, and a row runs on into the next screen row,
// so the rule's columns 40 to 79 and the help line are never reached.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/key_codes.h"
#include "lesson/page_renderer.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

// Bytes that mean something somewhere in a page, plus some plain ones.
std::string RandomPage(std::mt19937& rng, const std::string& alphabet) {
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 400);
  std::string page;
  // Most pages get a plausible header so that the body is reached.
  if (rng() % 4 != 0) page = std::to_string(static_cast<int>(rng() % 5000) - 800) + " " +
                             std::to_string(static_cast<int>(rng() % 4200) - 100);
  for (int n = length(rng); n > 0; --n) page.push_back(alphabet[pick(rng)]);
  return page;
}

const std::string kPlainAlphabet = std::string("0123456789 -\n\n\n\n###abc&") +
                                   "\xEB\xF0\xF1\xF2\xF3\xF4\xF5\xED\xF6\xF7\x80\x81\x82\xFF\x00\xA2\xE7";

TEST(RenderPageOnRandomBytes, StaysInThePageAreaAndTheFile) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 400; ++i) {
    const std::string bytes = RandomPage(rng, kPlainAlphabet);
    testing::HeadlessTutor h;
    testing::LessonFixture lesson({bytes});
    lesson.Install(h.tutor, 0, 0);
    h.tutor.topic.topic_pages = 1;
    testing::FillScreen(h.con);
    RenderPage(TopicOf(h.tutor), 0, 1, kFullScreenLimit, RenderMode::kFull);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_EQ(testing::RowText(h.con.screen(), 23, 40), std::string(40, '.'));
    EXPECT_EQ(testing::RowText(h.con.screen(), 24), std::string(80, '.'));
    EXPECT_LE(h.tutor.files.lesson.Tell(), lesson.size());
  }
}

TEST(RenderPageOnRandomBytes, QuestionBlocksOfAnyShapeEndTheCall) {
  std::mt19937 rng(7);
  const std::string alphabet = kPlainAlphabet + "QQKK&&  \n\n";
  for (int i = 0; i < 400; ++i) {
    const std::string bytes = RandomPage(rng, alphabet);
    testing::HeadlessTutor h;
    testing::LessonFixture lesson({std::string("160 320 ") + (i % 2 ? "Q" : "K") + "\n" + bytes});
    lesson.Install(h.tutor, 0, 0);
    h.tutor.topic.topic_pages = 1;
    h.platform.PushKey(key::kEsc);  // leaves any field the page opens
    RenderPage(TopicOf(h.tutor), 0, 1, kFullScreenLimit, RenderMode::kFull);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    EXPECT_GE(h.tutor.question.answer_count, 0);
    EXPECT_LE(h.tutor.question.answer_count, 15);
    EXPECT_LE(h.tutor.files.lesson.Tell(), lesson.size());
  }
}

}  // namespace
}  // namespace vx
