#include "shell/main_sequence.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "console/key_codes.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::HeadlessTutor;
using testing::RowAttrs;
using testing::RowText;

// A folder of its own for each test, entered for the test's length.
class InTempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vx_main_sequence_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ASSERT_NE(::getcwd(previous_, sizeof previous_), nullptr);
    ASSERT_EQ(::chdir(folder_.c_str()), 0);
  }
  void TearDown() override {
    SetFileFaultHookForTesting(nullptr);
    ASSERT_EQ(::chdir(previous_), 0);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // A lesson file holding the two opening screens, and the index naming them.
  void WriteCourseFixture() {
    std::string text = "lead-in\n";
    const size_t first = text.size();
    for (int line = 1; line <= 21; ++line) text += "Opening one, line " + std::to_string(line) + "\n";
    const size_t second = text.size();
    for (int line = 1; line <= 21; ++line) text += "Opening two, line " + std::to_string(line) + "\n";
    Write("VXTUTOR.TXT", text);
    std::string index;
    for (int i = 0; i < 914; ++i) index += "0 ";
    index += std::to_string(first + 1) + " " + std::to_string(second) + "\n";
    Write("VXTUTOR.NDX", index);
  }

  HeadlessTutor h;
  std::string folder_;
  char previous_[4096];
};

const std::map<int, char> kStartLegend = {{0x1E, 'S'}};

void ExpectStartScreen(HeadlessTutor& h, const std::string& row0) {
  EXPECT_EQ(RowText(h.con.screen(), 0), row0 + std::string(80 - row0.size(), ' '));
  for (int row = 1; row < kRows; ++row) EXPECT_EQ(RowText(h.con.screen(), row), std::string(80, ' '));
  for (int row = 0; row < kRows; ++row)
    EXPECT_EQ(RowAttrs(h.con.screen(), row, kStartLegend), std::string(80, 'S')) << "row " << row;
  EXPECT_EQ(h.platform.last_border(), 16);
  EXPECT_TRUE(h.platform.last_cursor().visible);
  EXPECT_EQ(h.platform.last_cursor().row, 1);
  EXPECT_EQ(h.platform.last_cursor().column, 0);
}

// Leaves a screen behind that the end must wipe.
void Scribble(HeadlessTutor& h) {
  for (int row = 0; row < kRows; ++row) h.con.PutText(Offset(row, 0), std::string(80, '#').c_str(), 0x47);
  h.con.SetBorder(0x40);
  h.con.SetCursorVisible(0);
}

TEST_F(InTempFolder, ExitProgramReasons) {
  const struct {
    int reason;
    int status, beeps;
    std::string row0;
  } cases[] = {
      {0, 0, 0, ""},
      {1, 1, 1, "ERROR...File VXTUTOR.TXT missing or damaged."},
      {2, 1, 1, "ERROR...File VXTUTOR.NDX missing or damaged."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    HeadlessTutor t;
    t.tutor.start_attribute = 0x1E;
    Scribble(t);
    try {
      ExitProgram(t.tutor, c.reason);
      ADD_FAILURE() << "ExitProgram returned";
    } catch (const HeadlessExit& e) {
      EXPECT_EQ(e.status, c.status);
    }
    EXPECT_EQ(t.platform.beeps(), c.beeps);
    ExpectStartScreen(t, c.row0);
    EXPECT_EQ(t.platform.exit_message(), c.row0) << "readable after the end";
  }
}

// A record that could not be written is told after the end, on standard
// error; the screen and the exit status are those of any end.
TEST_F(InTempFolder, ExitProgramTellsARecordFailureAfterTheEnd) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full disk" : "record written");
    HeadlessTutor t;
    t.tutor.record.SetPath(kLearnerRecordName);
    if (full)
      t.tutor.record.set_write_for_testing([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
      });
    t.tutor.start_attribute = 0x1E;
    t.tutor.record.TopicOpened(1, 2);
    try {
      ExitProgram(t.tutor, 0);
    } catch (const HeadlessExit& e) {
      EXPECT_EQ(e.status, 0);
    }
    ExpectStartScreen(t, "");
    EXPECT_EQ(t.platform.exit_message(), "");
    if (full)
      EXPECT_NE(t.platform.exit_warning().find("VXTUTOR.REC could not be written"), std::string::npos);
    else
      EXPECT_EQ(t.platform.exit_warning(), "");
  }
}

// ---------------------------------------------------------------- the prompt

const char kPromptAbort[] =
    "sssssssssssssssssssssssssssssssssssssssscccccsssssssssssssssssssssssssssssssssss";
const char kPromptRetry[] =
    "ssssssssssssssssssssssssssssssssssssssssssssssssscccccssssssssssssssssssssssssss";

TEST_F(InTempFolder, CriticalErrorPromptRow24) {
  const struct {
    bool disk;
    int drive;
    const char* text;
  } cases[] = {
      {true, 1, "Error reading drive B:                  Abort or Retry ?                        "},
      {true, 2, "Error reading drive C:                  Abort or Retry ?                        "},
      {true, 7, "Error reading drive                     Abort or Retry ?                        "},
      {false, 0, "Device error.                           Abort or Retry ?                        "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessTutor t;
    t.platform.PushKey('r');
    std::string seen_text, seen_attrs;
    t.platform.set_present_hook([&](const TextScreen& screen) {
      if (seen_text.empty()) {
        seen_text = RowText(screen, 24);
        seen_attrs = RowAttrs(screen, 24, testing::SchemeLegend(t.tutor.colors));
      }
    });
    EXPECT_TRUE(CriticalErrorPrompt(t.tutor, c.disk, c.drive));
    EXPECT_EQ(seen_text, c.text);
    EXPECT_EQ(seen_attrs, kPromptAbort);
    EXPECT_EQ(t.platform.beeps(), 2);
  }
}

TEST_F(InTempFolder, CriticalErrorPromptKeys) {
  // Keys, then whether Retry was answered and the highlight before the last key.
  const struct {
    std::vector<int> keys;
    bool retry;
    const char* highlight;
  } cases[] = {
      {{'R'}, true, kPromptAbort},
      {{'r'}, true, kPromptAbort},
      {{'x', key::kEsc, key::kF1, 'R'}, true, kPromptAbort},
      {{key::kRight, key::kEnter}, true, kPromptRetry},
      {{key::kRight, key::kRight, key::kEnter}, true, kPromptRetry},
      {{key::kRight, key::kLeft, 'r'}, true, kPromptAbort},
      {{key::kLeft, key::kRight, 'R'}, true, kPromptRetry},
      {{key::kRight, 'A'}, false, kPromptRetry},
      {{'a'}, false, kPromptAbort},
      {{key::kEnter}, false, kPromptAbort},
      {{key::kRight, key::kLeft, key::kLeft, key::kEnter}, false, kPromptAbort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case with " << c.keys.size() << " keys, first " << c.keys[0]);
    HeadlessTutor t;
    for (int k : c.keys) t.platform.PushKey(k);
    std::string attrs_before_last;
    t.platform.set_present_hook([&](const TextScreen& screen) {
      if (t.platform.keys_left() == 1)
        attrs_before_last = RowAttrs(screen, 24, testing::SchemeLegend(t.tutor.colors));
    });
    bool retry = false;
    bool aborted = false;
    try {
      retry = CriticalErrorPrompt(t.tutor, true, 0);
    } catch (const HeadlessExit& e) {
      aborted = true;
      EXPECT_EQ(e.status, kAbortExitStatus);
    }
    EXPECT_EQ(retry, c.retry);
    EXPECT_EQ(aborted, !c.retry);
    EXPECT_EQ(attrs_before_last, c.highlight);
    EXPECT_EQ(t.platform.keys_left(), 0u);
  }
}

TEST_F(InTempFolder, RetryRestoresRow24Exactly) {
  for (int column = 0; column < 80; ++column) {
    const char c[2] = {static_cast<char>('!' + column), 0};
    h.con.PutText(Offset(24, column), c, column + 1);
  }
  uint8_t before[160];
  h.con.SaveBlock(before, Offset(24, 0), 160);
  h.platform.PushKeys({key::kRight, key::kEnter});
  EXPECT_TRUE(CriticalErrorPrompt(h.tutor, true, 2));
  uint8_t after[160];
  h.con.SaveBlock(after, Offset(24, 0), 160);
  EXPECT_EQ(0, std::memcmp(before, after, 160));
}

TEST_F(InTempFolder, AbortClearsTheScreenAndClosesTheFiles) {
  Write("VXTUTOR.TXT", "text");
  ASSERT_TRUE(h.tutor.files.lesson.Open("VXTUTOR.TXT"));
  ASSERT_TRUE(h.tutor.files.session_file.Open("VXTUTOR.DEF", "w+"));
  ASSERT_TRUE(h.tutor.files.color_file.Open("VXTUTOR.COL", "w+"));
  h.tutor.start_attribute = 0x1E;
  Scribble(h);
  h.platform.PushKey('A');
  EXPECT_THROW(CriticalErrorPrompt(h.tutor, false, 0), HeadlessExit);
  ExpectStartScreen(h, "");
  EXPECT_FALSE(h.tutor.files.lesson.is_open());
  EXPECT_FALSE(h.tutor.files.session_file.is_open());
  EXPECT_FALSE(h.tutor.files.color_file.is_open());
}

// An I/O error while reading the open lesson file reaches the prompt: Retry
// repeats the read, Abort ends the program.
TEST_F(InTempFolder, IoErrorsOfTheDataFilesGoThroughThePrompt) {
  Write("VXTUTOR.TXT", "Q");
  InstallCriticalErrorPrompt(h.tutor);
  ASSERT_TRUE(h.tutor.files.lesson.Open("VXTUTOR.TXT"));
  int failures_left = 2;
  SetFileFaultHookForTesting([&](std::string_view op, const std::string&) {
    return op == "read" && failures_left-- > 0 ? EIO : 0;
  });
  h.platform.PushKeys({'r', 'R'});
  EXPECT_EQ(h.tutor.files.lesson.Get(), 'Q');
  EXPECT_EQ(h.platform.beeps(), 4) << "two prompts";

  ASSERT_TRUE(h.tutor.files.session_file.Open("VXTUTOR.DEF", "w+"));
  failures_left = 0;
  SetFileFaultHookForTesting([](std::string_view op, const std::string&) { return op == "write" ? EIO : 0; });
  h.platform.PushKey('a');
  try {
    h.tutor.files.session_file.Write("1 ");
    ADD_FAILURE() << "Abort returned";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, kAbortExitStatus);
  }
  EXPECT_FALSE(h.tutor.files.session_file.is_open());
}

TEST_F(InTempFolder, RunTutorResetsTheRunAndEndsNormally) {
  WriteCourseFixture();
  h.tutor.files.session_file_disabled = true;
  h.tutor.files.color_file_disabled = true;
  h.tutor.colors = ColorScheme{1, 2, 3, 4};
  h.con.SetCursorVisible(1);
  // Both opening screens, then quit from the menu and confirm.
  h.platform.PushKeys({key::kEnter, key::kEnter, key::kF10, 'Y'});
  try {
    RunTutor(h.tutor);
    ADD_FAILURE() << "RunTutor returned";
  } catch (const HeadlessExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(h.tutor.colors.text, 7);
  EXPECT_EQ(h.tutor.colors.selection, 15);
  EXPECT_EQ(h.tutor.colors.cursor, 120);
  EXPECT_EQ(h.tutor.colors.glossary, 14);
  EXPECT_FALSE(h.tutor.files.session_file_disabled);
  EXPECT_FALSE(h.tutor.files.color_file_disabled);
  EXPECT_EQ(h.tutor.start_attribute, 7) << "the attribute a fresh terminal grid holds";
  EXPECT_FALSE(h.tutor.monochrome_display);
  EXPECT_TRUE(h.con.screen().retrace_wait());
  for (int row = 0; row < kRows; ++row) EXPECT_EQ(RowText(h.con.screen(), row), std::string(80, ' '));
  EXPECT_EQ(h.platform.last_border(), 16);
  EXPECT_TRUE(h.platform.last_cursor().visible);
  EXPECT_EQ(h.platform.last_cursor().row, 1);
}

TEST_F(InTempFolder, TheFirstScreenHasTheTitleBarAndTheBorderOfTheColourFile) {
  WriteCourseFixture();
  Write("VXTUTOR.COL", std::string("\x17\x4E\x1F\x0E\0", 5));
  h.platform.PushKeys({key::kEnter, key::kEnter, key::kF10, 'Y'});
  std::string first_title;
  int first_border = -1;
  h.platform.set_present_hook([&](const TextScreen& screen) {
    if (first_border >= 0) return;
    first_title = RowText(screen, 0) + "|" + RowAttrs(screen, 0, {{0x1F, 's'}});
    first_border = h.con.border();
  });
  EXPECT_THROW(RunTutor(h.tutor), HeadlessExit);
  EXPECT_EQ(first_title,
            "           VX TUTOR  Version 1.0.00                        Terminal Edition     |" +
                std::string(80, 's'));
  EXPECT_EQ(first_border, 0x17 / 16 + 16);
}

TEST_F(InTempFolder, RunTutorOnAMonochromeDisplay) {
  WriteCourseFixture();
  h.platform.set_monochrome(true);
  h.platform.PushKeys({key::kEnter, key::kEnter, key::kF10, 'Y'});
  EXPECT_THROW(RunTutor(h.tutor), HeadlessExit);
  EXPECT_TRUE(h.tutor.monochrome_display);
  EXPECT_FALSE(h.con.screen().retrace_wait());
  EXPECT_EQ(h.platform.last_cursor().start_line, 12);
}

}  // namespace
}  // namespace vx
