#include "lesson/topic_navigation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "state/session_file.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/lesson/page_screen.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/record_lines.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"
#include "menus/session_place.h"

namespace vx {
namespace {

using testing::FillScreen;
using testing::LabelRow;
using testing::LessonFixture;
using testing::Padded;

constexpr int kMenu = 4;
constexpr int kItem = 0;

// A page whose rows start at `start` + 160 and which clears from `clear`.
std::string Page(int start, int clear, std::initializer_list<std::string> lines) {
  std::string out = std::string("\n").append(std::to_string(start)).append(" ").append(std::to_string(clear)).append(" \n");
  for (const std::string& line : lines) out += line + "\n";
  return out + "\xEB";
}

// A fresh page filling rows 2 to 12 with "<name>-<row>", with a row-start
// mark on row 6: rows 6 and 7 show only when the page is drawn in full.
std::string BasePage(const std::string& name) {
  return Page(160, 320, {name + "-2", name + "-3", name + "-4", name + "-5", "#" + name + "-6",
                         name + "-7", name + "-8", name + "-9", name + "-10", name + "-11",
                         name + "-12"});
}

// A page drawn from screen row `row` + 1 down, clearing from row `row`.
std::string ContinuationPage(int row, const std::string& name) {
  const int offset = row * 160;
  return Page(offset, offset, {name + "-" + std::to_string(row + 1), name + "-" + std::to_string(row + 2)});
}

class NavigationTest : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& pages) {
    lesson_ = std::make_unique<LessonFixture>(pages);
    Prepare(h_);
  }
  // A tutor of its own on the same lesson and session files (a later run).
  void Prepare(testing::HeadlessTutor& h) {
    lesson_->Install(h.tutor, kMenu, kItem);
    ASSERT_TRUE(h.tutor.files.session_file.Open(SessionPath(), FileExists(SessionPath()) ? "r+" : "w+"));
    FillScreen(h.con);
  }
  std::string SessionPath() const { return (lesson_->dir() / "VXTUTOR.DEF").string(); }
  std::string SessionText() const {
    std::ifstream in(SessionPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Start(std::initializer_list<int> keys) {
    h_.platform.PushKeys(keys);
    end_ = StartTopic(TopicOf(h_.tutor), kMenu, kItem);
    EXPECT_EQ(h_.platform.keys_left(), 0u) << "the topic was left before its last key";
  }
  // Sets up what a session resume restores, then resumes.
  void Resume(int page, std::initializer_list<int> keys) {
    h_.tutor.topic.topic_pages = h_.tutor.files.tables.topic_page_counts[kMenu][kItem];
    h_.tutor.topic.current_page = static_cast<int16_t>(page);
    for (int k = 1; k <= page; ++k) h_.tutor.topic.page_history[k] = lesson_->offset(k - 1);
    h_.platform.PushKeys(keys);
    ReopenTopic(MenusOf(h_.tutor));
    EXPECT_EQ(h_.platform.keys_left(), 0u);
  }
  std::string Row(int r) { return testing::RowText(h_.con.screen(), r); }
  std::string Label() { return testing::RowText(h_.con.screen(), 22, 65); }

  testing::HeadlessTutor h_;
  std::unique_ptr<LessonFixture> lesson_;
  TopicEnd end_ = TopicEnd::kNoPages;  // how Start's topic was left
};

TEST_F(NavigationTest, PagesForwardWithPgDnAndEnterAndLeavesAfterTheLast) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"}), Page(160, 320, {"Third"})});
  Start({key::kPgDn, key::kEnter, key::kEnter});
  EXPECT_EQ(Row(2), Padded("Third"));
  EXPECT_EQ(Label(), "....Page 3 of 3");
  EXPECT_EQ(h_.tutor.topic.current_page, 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(h_.tutor.topic.page_history[k], lesson_->offset(k - 1)) << k;
  EXPECT_EQ(end_, TopicEnd::kFinished);
  EXPECT_EQ(SessionText(), "");  // leaving past the last page saves nothing
}

// The learner's record: the topic opened, each page once a visit, the end.
TEST_F(NavigationTest, RecordsTheTopicItsPagesOnceAndItsEnd) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"}), Page(160, 320, {"Third"})});
  const std::string record = (lesson_->dir() / kLearnerRecordName).string();
  h_.tutor.record.SetPath(record);
  Start({key::kPgDn, key::kPgUp, key::kPgDn, key::kPgDn, key::kPgDn});
  EXPECT_EQ(testing::RecordLines(record), (testing::Lines{
                                              "topic-opened menu=4 item=1 page=1;",
                                              "page-shown menu=4 item=1 page=1;",
                                              "page-shown menu=4 item=1 page=2;",
                                              "page-shown menu=4 item=1 page=3;",
                                              "topic-finished menu=4 item=1 page=3;",
                                          }));
}

TEST_F(NavigationTest, RecordsAResumedTopicAndTheEscThatLeavesIt) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"}), Page(160, 320, {"Third"})});
  const std::string record = (lesson_->dir() / kLearnerRecordName).string();
  h_.tutor.record.SetPath(record);
  h_.tutor.menus.current_menu = kMenu;
  h_.tutor.menus.selections[kMenu] = kItem + 1;
  Resume(2, {key::kPgDn, key::kEsc});
  EXPECT_EQ(testing::RecordLines(record), (testing::Lines{
                                              "topic-resumed menu=4 item=1 page=2;",
                                              "page-shown menu=4 item=1 page=2;",
                                              "page-shown menu=4 item=1 page=3;",
                                          }));
}

TEST_F(NavigationTest, EscSavesThePlaceAndMarksTheSequenceAborted) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"})});
  h_.tutor.menus.current_menu = kMenu;
  Start({key::kPgDn, key::kEsc});
  EXPECT_EQ(end_, TopicEnd::kAborted);
  const std::string saved = SessionText();
  EXPECT_NE(saved.find(" 2 " + std::to_string(kMenu) + " "), std::string::npos) << saved;
  EXPECT_NE(saved.find(std::to_string(lesson_->offset(1)) + " "), std::string::npos) << saved;
}

TEST_F(NavigationTest, PgUpOnPageOneDoesNotRedraw) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"})});
  int presents = 0;
  h_.platform.set_present_hook([&](const TextScreen&) {
    if (presents++ == 0) h_.con.PutText(Offset(2, 0), "MARK", h_.tutor.colors.text);
  });
  Start({key::kPgUp, key::kEsc});
  EXPECT_EQ(Row(2), Padded("MARKt"));  // "First" under the mark
}

TEST_F(NavigationTest, IgnoresKeysWithoutAMeaning) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"})});
  Start({'x', key::kUp, key::kDown, key::kPgDn, key::kEsc});
  EXPECT_EQ(Row(2), Padded("Second"));
  EXPECT_EQ(h_.platform.beeps(), 0);
}

TEST_F(NavigationTest, PgUpOverAFreshPageRebuildsThePreviousScreenFromItsBase) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), Page(160, 320, {"Three"})});
  Start({key::kPgDn, key::kPgDn, key::kPgUp, key::kEsc});
  // Page 1 in base rendering: stops at its row-start mark; page 2 clears
  // from row 8 and draws below it.
  EXPECT_EQ(Row(2), Padded("One-2"));
  EXPECT_EQ(Row(5), Padded("One-5"));
  EXPECT_EQ(Row(6), Padded(""));
  EXPECT_EQ(Row(8), Padded(""));
  EXPECT_EQ(Row(9), Padded("Two-9"));
  EXPECT_EQ(Row(10), Padded("Two-10"));
  EXPECT_EQ(Row(11), Padded(""));
  EXPECT_EQ(Label(), "....Page 2 of 3");
  EXPECT_EQ(h_.tutor.topic.current_page, 2);
}

TEST_F(NavigationTest, PgUpFromAContinuationDrawsThePreviousPageInFull) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), Page(160, 320, {"Three"})});
  Start({key::kPgDn, key::kPgDn, key::kPgUp, key::kPgUp, key::kEsc});
  EXPECT_EQ(Row(6), Padded("One-6"));
  EXPECT_EQ(Row(9), Padded("One-9"));
  EXPECT_EQ(Label(), "....Page 1 of 3");
}

TEST_F(NavigationTest, PgDnAfterPagingBackShowsTheSameNextPage) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), Page(160, 320, {"Three"})});
  Start({key::kPgDn, key::kPgDn, key::kPgUp, key::kPgUp, key::kPgDn, key::kPgDn, key::kEsc});
  EXPECT_EQ(Row(2), Padded("Three"));
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(h_.tutor.topic.page_history[k], lesson_->offset(k - 1)) << k;
}

// Start offsets at the thresholds. 640 counts as drawn over the page before
// for PgUp; 620 starts a fresh screen for PgUp.
TEST_F(NavigationTest, PgUpThresholds) {
  const struct {
    const char* name;
    std::string page2;
    std::string page3;
    std::vector<std::pair<int, std::string>> rows;  // after PgUp from page 3
  } cases[] = {
      // Page 3 at 640 is drawn over page 2, so page 2 comes back alone:
      // rows 4 to 7 still show page 3.
      {"640", ContinuationPage(8, "Two"), ContinuationPage(4, "Three"),
       {{2, Padded("One-2")}, {5, Padded("Three-5")}, {9, Padded("Two-9")}}},
      // Page 2 at 620 is its own base: nothing above it is redrawn.
      {"620", Page(620, 620, {"Two"}), Page(160, 320, {"Three"}),
       {{2, Padded("Three")}, {3, Padded("")}, {4, std::string(70, ' ') + Padded("Two", 10)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    LessonFixture lesson({BasePage("One"), c.page2, c.page3});
    lesson.Install(h.tutor, kMenu, kItem);
    h.tutor.files.session_file_disabled = 0;
    ASSERT_TRUE(h.tutor.files.session_file.Open((lesson.dir() / "VXTUTOR.DEF").string(), "w+"));
    h.platform.PushKeys({key::kPgDn, key::kPgDn, key::kPgUp, key::kEsc});
    StartTopic(TopicOf(h.tutor), kMenu, kItem);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(testing::RowText(h.con.screen(), row), text) << row;
    EXPECT_EQ(h.tutor.topic.current_page, 2);
  }
}

TEST_F(NavigationTest, ResumeAtAContinuationDrawsItsBaseFirst) {
  Load({BasePage("One"), ContinuationPage(8, "Two")});
  Resume(2, {key::kEsc});
  EXPECT_EQ(Row(2), Padded("One-2"));
  EXPECT_EQ(Row(6), Padded(""));  // base rendering stopped at the mark
  EXPECT_EQ(Row(9), Padded("Two-9"));
  EXPECT_EQ(Label(), "....Page 2 of 2");
  EXPECT_EQ(h_.tutor.topic.current_page, 2);
}

TEST_F(NavigationTest, ResumeAt640DrawsThePageAlone) {
  Load({BasePage("One"), ContinuationPage(4, "Two")});
  Resume(2, {key::kEsc});
  EXPECT_EQ(Row(2), std::string(80, '.'));
  EXPECT_EQ(Row(5), Padded("Two-5"));
}

TEST_F(NavigationTest, ResumeWalkPassesA620PageToTheBaseBelow600) {
  Load({BasePage("One"), Page(620, 620, {"Two"}), ContinuationPage(8, "Three")});
  Resume(3, {key::kEsc});
  EXPECT_EQ(Row(2), Padded("One-2"));
  EXPECT_EQ(Row(4), Padded("One-4"));  // page 2 is not drawn
  EXPECT_EQ(Row(9), Padded("Three-9"));
  EXPECT_EQ(Label(), "....Page 3 of 3");
}

TEST_F(NavigationTest, ResumeAtPageFiveWalksBackToItsBase) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), BasePage("Three"), ContinuationPage(8, "Four"),
        ContinuationPage(10, "Five")});
  Resume(5, {key::kPgUp, key::kEsc});
  // Before PgUp the screen was page 3's top under page 5; PgUp from page 5
  // (over page 4) redraws page 4 alone.
  EXPECT_EQ(Row(2), Padded("Three-2"));
  EXPECT_EQ(Row(9), Padded("Four-9"));
  EXPECT_EQ(Row(11), Padded(""));
  EXPECT_EQ(h_.tutor.topic.current_page, 4);
}

TEST_F(NavigationTest, ResumeAtPageFiveShowsBaseAndPageOnly) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), BasePage("Three"), ContinuationPage(8, "Four"),
        ContinuationPage(10, "Five")});
  Resume(5, {key::kEsc});
  EXPECT_EQ(Row(2), Padded("Three-2"));
  EXPECT_EQ(Row(9), std::string(80, ' '));  // page 3 stopped at its mark, page 4 not drawn
  EXPECT_EQ(Row(10), Padded(""));
  EXPECT_EQ(Row(11), Padded("Five-11"));
  EXPECT_EQ(Label(), "....Page 5 of 5");
  EXPECT_EQ(h_.tutor.topic.current_page, 5);
}

TEST_F(NavigationTest, EscOnPageFiveThenResumeOnALaterRun) {
  Load({BasePage("One"), ContinuationPage(8, "Two"), BasePage("Three"), ContinuationPage(8, "Four"),
        ContinuationPage(10, "Five"), Page(160, 320, {"Six"})});
  h_.tutor.menus.current_menu = kMenu;
  Start({key::kPgDn, key::kPgDn, key::kPgDn, key::kPgDn, key::kEsc});
  ASSERT_EQ(h_.tutor.topic.current_page, 5);
  h_.tutor.files.session_file.Close();

  testing::HeadlessTutor later;
  Prepare(later);
  later.platform.PushKeys({key::kEsc});
  if (ResumeSession(later.tutor.files, later.tutor.menus, later.tutor.topic)) ReopenTopic(MenusOf(later.tutor));
  EXPECT_EQ(later.platform.keys_left(), 0u);
  EXPECT_EQ(later.tutor.topic.current_page, 5);
  EXPECT_EQ(later.tutor.topic.topic_pages, 6);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(later.tutor.topic.page_history[k], lesson_->offset(k - 1)) << k;
  EXPECT_EQ(testing::RowText(later.con.screen(), 2), Padded("Three-2"));
  EXPECT_EQ(testing::RowText(later.con.screen(), 11), Padded("Five-11"));
  EXPECT_EQ(testing::RowText(later.con.screen(), 22, 65), "....Page 5 of 6");
}

TEST_F(NavigationTest, QuestionPageHandsItsKeyToTheLoop) {
  const std::string question = "\n160 320 Q\nANSWER\n& 10 20\nANSWER\nAsk\n\xEB";
  const struct {
    const char* name;
    std::initializer_list<int> keys;
    TopicEnd end;
    int page;
  } cases[] = {
      {"empty answer goes on as PgDn", {key::kEnter, key::kEsc}, TopicEnd::kAborted, 2},
      {"Esc in the field leaves and saves", {key::kEsc}, TopicEnd::kAborted, 1},
      {"empty answer on the last page leaves", {key::kPgDn, key::kEnter}, TopicEnd::kFinished, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    const bool last = c.end == TopicEnd::kFinished;
    LessonFixture lesson(last ? std::vector<std::string>{Page(160, 320, {"First"}), question}
                              : std::vector<std::string>{question, Page(160, 320, {"Next"})});
    lesson.Install(h.tutor, kMenu, kItem);
    ASSERT_TRUE(h.tutor.files.session_file.Open((lesson.dir() / "VXTUTOR.DEF").string(), "w+"));
    h.platform.PushKeys(c.keys);
    EXPECT_EQ(StartTopic(TopicOf(h.tutor), kMenu, kItem), c.end);
    EXPECT_EQ(h.platform.keys_left(), 0u);
    EXPECT_EQ(h.tutor.topic.current_page, c.page);
  }
}

// A question page redrawn as the base of a later page still takes its
// answer: Enter on the empty field goes on as PgDn, Esc leaves the topic,
// once the page drawn in full over it is on screen.
TEST_F(NavigationTest, AQuestionOnABasePageHandsItsKeyToTheLoop) {
  const std::string question = "\n160 320 Q\nANSWER\n& 10 20\nANSWER\nAsk-2\n\xEB";
  const std::vector<std::string> pages = {question, ContinuationPage(11, "Two"), Page(160, 320, {"Three"})};
  const struct {
    const char* name;
    bool resume;                     // else PgUp from page 3
    std::vector<int> keys;
    TopicEnd end;
    int page;
    std::string row2;
  } cases[] = {
      {"PgUp, Enter on the empty field", false,
       {key::kEnter, key::kPgDn, key::kPgUp, key::kEnter, key::kEsc}, TopicEnd::kAborted, 3, Padded("Three")},
      {"PgUp, Esc in the field", false, {key::kEnter, key::kPgDn, key::kPgUp, key::kEsc}, TopicEnd::kAborted, 2,
       Padded("Ask-2")},
      {"resume, Enter on the empty field", true, {key::kEnter, key::kEsc}, TopicEnd::kAborted, 3, Padded("Three")},
      {"resume, Esc in the field", true, {key::kEsc}, TopicEnd::kAborted, 2, Padded("Ask-2")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeadlessTutor h;
    LessonFixture lesson(pages);
    lesson.Install(h.tutor, kMenu, kItem);
    const std::string session = (lesson.dir() / "VXTUTOR.DEF").string();
    ASSERT_TRUE(h.tutor.files.session_file.Open(session, "w+"));
    h.tutor.menus.current_menu = kMenu;
    for (const int k : c.keys) h.platform.PushKey(k);
    TopicEnd end = TopicEnd::kNoPages;
    if (c.resume) {
      h.tutor.topic.topic_pages = 3;
      h.tutor.topic.current_page = 2;
      h.tutor.topic.page_history[1] = lesson.offset(0);
      h.tutor.topic.page_history[2] = lesson.offset(1);
      end = ReopenTopic(MenusOf(h.tutor));
    } else {
      end = StartTopic(TopicOf(h.tutor), kMenu, kItem);
    }
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(h.platform.keys_left(), 0u);
    EXPECT_EQ(h.tutor.topic.current_page, c.page);
    EXPECT_EQ(testing::RowText(h.con.screen(), 2), c.row2);
    // Esc saved the page the learner was on.
    std::ifstream in(session, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(std::to_string(lesson.offset(c.page - 1)) + " "), std::string::npos) << saved;
  }
}

TEST_F(NavigationTest, PgDnAfterTheGlossaryShowsTheSameNextPage) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"}), "xxA definition\n\xEB"});
  for (int32_t& offset : h_.tutor.files.tables.glossary_offsets) offset = lesson_->offset(2);
  h_.tutor.files.tables.topic_page_counts[kMenu][kItem] = 2;
  bool definition_shown = false;
  h_.platform.set_present_hook([&](const TextScreen& screen) {
    definition_shown |= testing::ScreenText(screen).find("A definition") != std::string::npos;
  });
  Start({key::kF1, key::kEnter, key::kEsc, key::kPgDn, key::kEsc});
  EXPECT_TRUE(definition_shown);  // the definition was read from the lesson file
  EXPECT_EQ(Row(2), Padded("Second"));
  EXPECT_EQ(h_.tutor.topic.page_history[2], lesson_->offset(1));
}

TEST_F(NavigationTest, F10QuitsWithASaveOnlyWhenConfirmed) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"})});
  h_.platform.PushKeys({key::kF10, 'N', key::kPgDn, key::kF10, 'Y'});
  try {
    StartTopic(TopicOf(h_.tutor), kMenu, kItem);
    ADD_FAILURE() << "the topic returned instead of ending the program";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(h_.tutor.topic.current_page, 2);
  EXPECT_NE(SessionText().find(std::to_string(lesson_->offset(1)) + " "), std::string::npos);
}

TEST_F(NavigationTest, PageCountsThatDoNotFitTheHistory) {
  std::vector<std::string> pages(300, Page(160, 320, {"P"}));
  Load(pages);
  h_.tutor.files.tables.topic_page_counts[kMenu][kItem] = 0;
  StartTopic(TopicOf(h_.tutor), kMenu, kItem);  // no page: returns without a key
  EXPECT_EQ(Row(2), std::string(80, '.'));

  h_.tutor.files.tables.topic_page_counts[kMenu][kItem] = 300;
  for (int i = 0; i < 274; ++i) h_.platform.PushKey(key::kPgDn);
  StartTopic(TopicOf(h_.tutor), kMenu, kItem);  // the 274th PgDn leaves from page 274
  EXPECT_EQ(h_.platform.keys_left(), 0u);
  EXPECT_EQ(h_.tutor.topic.current_page, 274);
  EXPECT_EQ(h_.tutor.topic.topic_pages, 274);
  EXPECT_EQ(Label(), "Page 274 of 274");
}

TEST_F(NavigationTest, ResumeWithoutAPageInTheHistoryOpensNothing) {
  Load({Page(160, 320, {"First"})});
  for (const int page : {0, -3, 275}) {
    h_.tutor.topic.current_page = static_cast<int16_t>(page);
    h_.tutor.topic.topic_pages = 1;
    ReopenTopic(MenusOf(h_.tutor));  // no key scripted: reading one would throw
    EXPECT_EQ(Row(2), std::string(80, '.')) << page;
  }
}

TEST_F(NavigationTest, ResumeBeyondTheTopicsEndStopsAtItsLastPage) {
  Load({Page(160, 320, {"First"}), Page(160, 320, {"Second"})});
  h_.tutor.topic.page_history[1] = lesson_->offset(0);
  h_.tutor.topic.page_history[2] = lesson_->offset(1);
  h_.tutor.topic.page_history[3] = lesson_->offset(1);
  h_.tutor.topic.current_page = 3;
  h_.tutor.topic.topic_pages = 2;
  h_.platform.PushKey(key::kPgDn);
  ReopenTopic(MenusOf(h_.tutor));  // PgDn on the last page leaves
  EXPECT_EQ(h_.platform.keys_left(), 0u);
  EXPECT_EQ(h_.tutor.topic.current_page, 2);
}

}  // namespace
}  // namespace vx
