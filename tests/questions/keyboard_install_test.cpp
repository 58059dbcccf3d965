#include "questions/keyboard_install.h"
#include "questions/lesson_block_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

#include "console/key_codes.h"
#include "lesson/topic_navigation.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/lesson/page_screen.h"
#include "files/safe_file.h"
#include "tests/questions/question_fixture.h"
#include "tests/shell/io_faults.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/record_lines.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

using namespace key;
using testing::Keys;
using testing::Padded;
using testing::RowText;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// ------------------------------------------------------------ CopyLessonBlock

constexpr const char* kForty = "ABCDEFGHIJ0123456789abcdefghijKLMNOPQRST";

TEST(CopyLessonBlock, ResultsAndTheFileAfterwards) {
  const struct Case {
    const char* name;
    int32_t destination, source, count;
    CopyResult result;
    std::string after;
  } cases[] = {
      {"copied", 0, 20, 5, CopyResult::kDone, "abcdeFGHIJ0123456789abcdefghijKLMNOPQRST"},
      {"up to the last byte", 10, 30, 10, CopyResult::kDone, "ABCDEFGHIJKLMNOPQRSTabcdefghijKLMNOPQRST"},
      {"nothing to copy", 0, 20, 0, CopyResult::kDone, kForty},
      {"count above 14000", 0, 0, 14001, CopyResult::kBadSource, kForty},
      {"negative count", 0, 0, -1, CopyResult::kBadSource, kForty},
      {"count that is 4464 in its low 16 bits", 0, 0, 70000, CopyResult::kBadSource, kForty},
      {"source runs past the end", 0, 38, 5, CopyResult::kBadSource, kForty},
      {"source past the end", 0, 400, 5, CopyResult::kBadSource, kForty},
      {"negative source", 0, -1, 5, CopyResult::kSeekSourceFailed, kForty},
      {"destination runs past the end", 36, 0, 5, CopyResult::kBadDestination, kForty},
      {"negative destination", -4, 0, 5, CopyResult::kSeekDestinationFailed, kForty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LessonFixture file({kForty});
    EXPECT_EQ(CopyLessonBlock(file.path(), c.destination, c.source, c.count), c.result);
    EXPECT_EQ(ReadFile(file.path()), c.after);
  }
}

TEST(CopyLessonBlock, FailuresOfTheFile) {
  const struct Case {
    const char* name;
    IoFault fault;
    CopyResult result;
  } cases[] = {
      {"opening for reading", {"open", 1, ENOENT}, CopyResult::kOpenReadFailed},
      {"opening for writing (a read-only file)", {"open", 2, EACCES}, CopyResult::kOpenWriteFailed},
      {"reading", {"read", 1, ENXIO}, CopyResult::kReadFailed},
      {"writing", {"write", 1, ENOSPC}, CopyResult::kWriteFailed},
      {"writing half, then a full disk", {"write", 1, ENOSPC, true}, CopyResult::kWriteFailed},
      {"syncing", {"fsync", 1, EIO}, CopyResult::kWriteFailed},
      {"renaming", {"rename", 1, EXDEV}, CopyResult::kWriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::LessonFixture file({kForty});
    SetIoFaultForTesting(c.fault);
    EXPECT_EQ(CopyLessonBlock(file.path(), 0, 20, 5), c.result);
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(ReadFile(file.path()), kForty);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.dir()), {}), 1);  // no temporary left
  }
}

// Whatever single fault hits the copy, the lesson file is the old one or the
// new one, never a mixture, and the result says which.
TEST(CopyLessonBlock, NoFaultLeavesAHalfCopiedFile) {
  const std::string copied = "abcdeFGHIJ0123456789abcdefghijKLMNOPQRST";
  testing::ForEachIoFault([&](const IoFault& fault) {
    SCOPED_TRACE(testing::Describe(fault));
    SetIoFaultForTesting(std::nullopt);
    testing::LessonFixture file({kForty});
    SetIoFaultForTesting(fault);
    int retries = 0;
    const CopyResult result = CopyLessonBlock(file.path(), 0, 20, 5, [&retries] { return ++retries == 1; });
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(ReadFile(file.path()), result == CopyResult::kDone ? copied : std::string(kForty));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.dir()), {}), 1);
  });
}

TEST(CopyLessonBlock, ALinkedLessonFileIsReplacedNotWrittenThrough) {
  testing::LessonFixture file({kForty});
  const std::string shared = (file.dir() / "shared.txt").string();
  std::filesystem::rename(file.path(), shared);
  std::filesystem::create_symlink(shared, file.path());
  EXPECT_EQ(CopyLessonBlock(file.path(), 0, 20, 5), CopyResult::kDone);
  EXPECT_EQ(ReadFile(shared), kForty);
  EXPECT_FALSE(std::filesystem::is_symlink(file.path()));
  EXPECT_EQ(ReadFile(file.path()), "abcdeFGHIJ0123456789abcdefghijKLMNOPQRST");
}

TEST(CopyLessonBlock, MissingFileAndNoCreation) {
  testing::LessonFixture file({kForty});
  const std::string missing = (file.dir() / "NONE.TXT").string();
  EXPECT_EQ(CopyLessonBlock(missing, 0, 0, 1), CopyResult::kOpenReadFailed);
  EXPECT_FALSE(FileExists(missing));
}

// ------------------------------------------------------- the keyboard page

// The Keyboard topic of Hardware Information ([1][2]), three variant blocks
// of the same length, and the Keyboard Installation topic ([0][5]): its
// keyboard page with the field at row 20, column 40, then a thank-you page.
class KeyboardCourse {
 public:
  // `length`, when given, stands for the three variant lengths instead of their own.
  explicit KeyboardCourse(int limit, const std::string& length = "") : lesson(Pages(limit, length)) {}

  static std::string Block(const std::string& name) { return "160 320\nKEYBOARD " + name + "\n\xEB"; }
  static int32_t StoredLength(const std::string& block) {
    return static_cast<int32_t>(block.size() + std::count(block.begin(), block.end(), '\n'));
  }
  // The stored bytes of block i (0 the Keyboard topic, 1 to 3 the variants).
  std::string StoredBlock(int i) const {
    return ReadFile(lesson.path()).substr(static_cast<size_t>(lesson.offset(i)),
                                          static_cast<size_t>(StoredLength(Block("ORIGINAL"))));
  }
  void Install(Tutor& tutor) const {
    lesson.Install(tutor, 0, 5, 4, 2);
    lesson.Install(tutor, 1, 2, 0, 1);
    for (int v = 1; v <= 3; ++v) tutor.files.tables.topic_offsets[0][5 + v] = lesson.offset(v);
  }

  testing::LessonFixture lesson;

 private:
  static std::vector<std::string> Pages(int limit, std::string length) {
    if (length.empty()) length = std::to_string(StoredLength(Block("ORIGINAL")));
    // Slots: 1 the limit, 2 variant 2's length, 3 variant 1's, 4 variant 3's
    // (the line after the position line takes the slot before it).
    const std::string keyboard_page = "160 320 K\n" + std::to_string(limit) + "\n" + length + "\n" + length +
                                      "\nunused\n&20 40\n" + length + "\nWhich keyboard (1 to 3)?\n\xEB";
    return {Block("ORIGINAL"), Block("VARIANT1"), Block("VARIANT2"), Block("VARIANT3"), keyboard_page,
            "\n160 320\nThank you\n\xEB"};
  }
};

struct KeyboardRun {
  explicit KeyboardRun(int limit = 3, const std::string& length = "") : course(limit, length) {
    course.Install(h.tutor);
  }
  // Runs the installation topic until the script ends.
  void Install(const std::vector<int>& keys) {
    testing::Push(h.platform, keys);
    testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(h.tutor), 0, 5); });
  }
  std::string Shown(int row) const { return RowText(h.con.screen(), row); }

  testing::HeadlessTutor h;
  KeyboardCourse course;
};

TEST(KeyboardStep, Entries) {
  constexpr int kNoCopy = 0, kAskedAgain = -1;
  const struct Case {
    const char* name;
    int limit;
    std::vector<int> keys;
    int variant;  // copied over the Keyboard topic, or kNoCopy / kAskedAgain (nothing copied)
  } cases[] = {
      {"2 with limit 3", 3, Keys({"2", kEnter}), 2},
      {"1", 3, Keys({"1", kEnter}), 1},
      {"3", 3, Keys({"3", kEnter}), 3},
      {"1 then 2 chooses 2", 3, Keys({"12", kEnter}), 2},
      {"Enter alone", 3, Keys({kEnter}), kNoCopy},
      {"3 with limit 2", 2, Keys({"3", kEnter}), kAskedAgain},
      {"4 with limit 9", 9, Keys({"4", kEnter}), kAskedAgain},
      {"0", 3, Keys({"0", kEnter}), kAskedAgain},
      {"a letter", 3, Keys({"x", kEnter}), kAskedAgain},
      {"K, the page's own letter", 3, Keys({"K", kEnter}), kAskedAgain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardRun run(c.limit);
    const std::string original = run.course.StoredBlock(0);
    run.Install(c.keys);
    if (c.variant == kAskedAgain) {
      EXPECT_EQ(run.h.tutor.topic.current_page, 1);
      EXPECT_EQ(run.Shown(2), Padded("Which keyboard (1 to 3)?"));
      EXPECT_EQ(RowText(run.h.con.screen(), 19, 39, 40), " ") << "the field is empty again";
      EXPECT_TRUE(run.h.platform.last_cursor().visible);
      EXPECT_EQ(run.h.platform.last_cursor().column, 39);
    } else {
      EXPECT_EQ(run.h.tutor.topic.current_page, 2);
      EXPECT_EQ(run.Shown(3), Padded("Thank you"));
    }
    EXPECT_EQ(run.course.StoredBlock(0), c.variant > 0 ? run.course.StoredBlock(c.variant) : original);
    EXPECT_EQ(run.h.platform.keys_left(), 0u);
  }
}

// An installed variant goes to the learner's record; one that failed to copy does not.
TEST(KeyboardStep, RecordsTheVariantInstalled) {
  for (const bool copy_fails : {false, true}) {
    SCOPED_TRACE(copy_fails ? "copy fails" : "copied");
    KeyboardRun run;
    const std::string record = (run.course.lesson.dir() / kLearnerRecordName).string();
    run.h.tutor.record.SetPath(record);
    if (copy_fails) SetIoFaultForTesting(IoFault{"open", 2, EACCES});
    run.Install(Keys({"2", kEnter}));
    SetIoFaultForTesting(std::nullopt);
    testing::Lines expected = {"topic-opened menu=0 item=6 page=1;", "page-shown menu=0 item=6 page=1;"};
    if (!copy_fails) expected.push_back("keyboard menu=0 item=6 page=1 variant=2;");
    expected.push_back("page-shown menu=0 item=6 page=2;");
    EXPECT_EQ(testing::RecordLines(record), expected);
  }
}

TEST(KeyboardStep, KeysThatLeaveTheFieldGoToThePageLoop) {
  KeyboardRun esc;
  esc.h.platform.PushKeys({'2', kEsc});
  EXPECT_EQ(StartTopic(TopicOf(esc.h.tutor), 0, 5), TopicEnd::kAborted);
  EXPECT_EQ(esc.course.StoredBlock(0), KeyboardCourse::Block("ORIGINAL").insert(7, 1, '\r').insert(26, 1, '\r'));

  KeyboardRun pgdn;
  pgdn.Install(Keys({"2", kPgDn}));
  EXPECT_EQ(pgdn.h.tutor.topic.current_page, 2);
  EXPECT_EQ(pgdn.course.StoredBlock(0), esc.course.StoredBlock(0)) << "nothing copied";
}

TEST(KeyboardStep, NoLabelOnTheKeyboardPage) {
  KeyboardRun run;
  testing::FillScreen(run.h.con);
  run.Install({});
  // The label cells are blanked: no label of its own, none left from before.
  EXPECT_EQ(RowText(run.h.con.screen(), 22, 65), "               ");
}

// The learner reads the Keyboard topic, installs variant 2 and reads it again:
// the tutor's own stream, which had the old bytes in hand, shows the new ones;
// so does a tutor started afresh on the same file.
TEST(KeyboardStep, TheKeyboardTopicShowsTheVariantAfterwards) {
  KeyboardRun run;
  testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(run.h.tutor), 1, 2); });
  ASSERT_EQ(run.Shown(3), Padded("KEYBOARD ORIGINAL"));
  run.Install(Keys({"2", kEnter}));
  testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(run.h.tutor), 1, 2); });
  EXPECT_EQ(run.Shown(3), Padded("KEYBOARD VARIANT2"));

  testing::HeadlessTutor restarted;
  run.course.Install(restarted.tutor);
  testing::RunUntilScriptEnds([&] { StartTopic(TopicOf(restarted.tutor), 1, 2); });
  EXPECT_EQ(RowText(restarted.con.screen(), 3), Padded("KEYBOARD VARIANT2"));
}

// The screens shown while the step runs, as the rows of the notice box.
struct NoticeWatch {
  explicit NoticeWatch(testing::HeadlessTutor& h) {
    h.platform.set_present_hook([this](const TextScreen& screen) {
      if (RowText(screen, 14, 10, 70) == kNotice) ++shown;
    });
  }
  static constexpr const char* kNotice =
      "│  Keyboard not installed: VXTUTOR.TXT cannot be written.  │";
  int shown = 0;
};

TEST(KeyboardStep, AFailedCopyShowsTheNoticeAndTheTopicMovesOn) {
  const struct Case {
    const char* name;
    IoFault fault;
  } cases[] = {
      {"a read-only lesson file", {"open", 2, EACCES}},
      {"a full disk", {"write", 1, ENOSPC}},
      {"a full disk mid-write", {"write", 1, ENOSPC, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardRun run;
    NoticeWatch watch(run.h);
    const std::string before = ReadFile(run.course.lesson.path());
    SetIoFaultForTesting(c.fault);
    run.Install(Keys({"2", kEnter}));
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(run.h.platform.beeps(), 1);
    EXPECT_EQ(run.h.tutor.topic.current_page, 2);
    EXPECT_EQ(run.Shown(3), Padded("Thank you"));
    EXPECT_EQ(ReadFile(run.course.lesson.path()), before);
  }
}

TEST(KeyboardStep, AGoodCopyIsSilent) {
  KeyboardRun run;
  NoticeWatch watch(run.h);
  run.Install(Keys({"2", kEnter}));
  EXPECT_EQ(watch.shown, 0);
  EXPECT_EQ(run.h.platform.beeps(), 0);
  EXPECT_EQ(run.Shown(3), Padded("Thank you"));
}

TEST(KeyboardStep, ABadBlockChangesNotOneByte) {
  const struct Case {
    const char* name;
    const char* length;  // of every variant; "" their true length
    bool out_of_file;    // variant 2 placed three bytes before the end of the file
  } cases[] = {
      {"over-long", "14001", false},
      {"negative", "-5", false},
      {"out of the file", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardRun run(3, c.length);
    if (c.out_of_file) run.h.tutor.files.tables.topic_offsets[0][7] = run.course.lesson.size() - 3;
    const std::string before = ReadFile(run.course.lesson.path());
    NoticeWatch watch(run.h);
    run.Install(Keys({"2", kEnter}));
    EXPECT_EQ(run.h.tutor.topic.current_page, 2);
    EXPECT_EQ(ReadFile(run.course.lesson.path()), before);
    EXPECT_EQ(watch.shown, 1);
  }
}

}  // namespace
}  // namespace vx
