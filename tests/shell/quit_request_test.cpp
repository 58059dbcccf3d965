// A request to end from outside the screens (a terminating signal, F10 on the
// size notice), seen by the console's waits and handled as a confirmed quit.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "shell/data_files.h"
#include "shell/main_sequence.h"
#include "tests/shell/course_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::CourseFixture;
using testing::HeadlessTutor;
using testing::TempDir;

const std::string kNewSession = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ";
const std::string kPageThree = "1 3 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 3 1 3 7 50 60 70 ";

// A loaded course and a learner on page 3 of topic 3 of "Hardware
// Information", the quit handler installed as at start-up.
struct OnPageThree {
  TempDir dir;
  CourseFixture course;
  HeadlessTutor h;
  OnPageThree() {
    course.WriteTo(dir.root());
    LoadDataFiles(h.tutor);
    Tutor& t = h.tutor;
    h.con.SetQuitHandler([&t](int signal) { QuitOnRequest(t, signal); });
    t.menus.selections[1] = 3;
    t.menus.current_menu = 1;
    t.topic.topic_pages = 7;
    t.topic.current_page = 3;
    for (int page = 1; page <= 3; ++page) t.topic.page_history[page] = 40 + page * 10;
  }
  // The status the program ends with when the request comes at a key wait.
  int EndAtAKeyWait(int signal) {
    h.platform.RequestQuit(signal);
    try {
      h.con.ReadKey();
    } catch (const HeadlessExit& e) {
      return e.status;
    }
    ADD_FAILURE() << "the wait returned";
    return -1;
  }
};

TEST(QuitRequestTest, TerminatingSignalsInATopicSaveThePlaceAndEndWithTheSignalsStatus) {
  for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    OnPageThree f;
    f.h.tutor.topic.on_screen = 1;
    EXPECT_EQ(f.EndAtAKeyWait(signal), 128 + signal);
    EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), kPageThree);
  }
}

TEST(QuitRequestTest, OutsideATopicNothingIsSaved) {
  OnPageThree f;
  EXPECT_EQ(f.EndAtAKeyWait(SIGTERM), 128 + SIGTERM);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), kNewSession);
}

TEST(QuitRequestTest, F10OnTheSizeNoticeQuitsAsAConfirmedQuit) {
  OnPageThree f;
  f.h.tutor.topic.on_screen = 1;
  f.h.tutor.start_attribute = 0x1E;
  EXPECT_EQ(f.EndAtAKeyWait(0), 0);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), kPageThree);
  // The exit screen: cleared to the start attribute, the cursor shown.
  EXPECT_EQ(f.h.con.screen().Attr(12, 40), 0x1E);
  EXPECT_TRUE(f.h.platform.last_cursor().visible);
}

TEST(QuitRequestTest, ANoticeThatPausesEndsAtOnce) {
  OnPageThree f;
  f.h.tutor.topic.on_screen = 1;
  const int64_t start = f.h.platform.now_ms();
  f.h.platform.RequestQuit(SIGHUP);
  try {
    f.h.con.PauseTicks();
    ADD_FAILURE() << "the pause returned";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, 128 + SIGHUP);
  }
  EXPECT_LT(f.h.platform.now_ms() - start, 1000);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), kPageThree);
}

TEST(QuitRequestTest, WithoutAHandlerTheProgramEndsByTheSignal) {
  HeadlessTutor h;
  h.platform.RequestQuit(SIGTERM);
  try {
    h.con.ReadKey();
    ADD_FAILURE() << "the wait returned";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, 128 + SIGTERM);
  }
}

}  // namespace
}  // namespace vx
