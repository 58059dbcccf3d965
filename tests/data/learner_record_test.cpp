#include "data/learner_record.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

constexpr std::time_t kTime = 1798012800;  // 2026-12-23T08:00:00Z

// A record in a fresh folder with a clock that ticks a second an event.
struct RecordFixture {
  TempDir dir;
  std::string path = dir.root() + "/" + kLearnerRecordName;
  LearnerRecord record;
  std::time_t now = kTime;
  RecordFixture() {
    record.SetPath(path);
    record.set_clock([this] { return now++; });
  }
  std::string Text() const { return TempDir::Read(path); }
};

TEST(LearnerRecord, WritesOneLinePerEventWithTimeAndPlace) {
  RecordFixture f;
  f.record.TopicOpened(1, 3);
  f.record.PageShown(1);
  f.record.PageShown(2);
  f.record.QuestionSettled(QuestionResult::kRight);
  f.record.PageShown(3);
  f.record.QuestionWrong();
  f.record.QuestionWrong();
  f.record.QuestionSettled(QuestionResult::kRight);
  f.record.PageShown(4);
  f.record.QuestionWrong();
  f.record.QuestionSettled(QuestionResult::kShown);
  f.record.PageShown(5);
  f.record.QuestionSettled(QuestionResult::kEmpty);
  f.record.TopicFinished();
  f.record.TopicResumed(8, 2, 7);
  f.record.PageShown(7);
  f.record.KeyboardInstalled(2);
  f.record.TestTaken("DOS", 8, 10, {3, 7});
  f.record.TestTaken("HARDWARE", 10, 10, {});
  EXPECT_EQ(f.Text(),
            "2026-12-23T08:00:00Z topic-opened menu=1 item=3 page=1;\n"
            "2026-12-23T08:00:01Z page-shown menu=1 item=3 page=1;\n"
            "2026-12-23T08:00:02Z page-shown menu=1 item=3 page=2;\n"
            "2026-12-23T08:00:03Z question menu=1 item=3 page=2 result=right tries=1;\n"
            "2026-12-23T08:00:04Z page-shown menu=1 item=3 page=3;\n"
            "2026-12-23T08:00:05Z question menu=1 item=3 page=3 result=right tries=3;\n"
            "2026-12-23T08:00:06Z page-shown menu=1 item=3 page=4;\n"
            "2026-12-23T08:00:07Z question menu=1 item=3 page=4 result=shown tries=1;\n"
            "2026-12-23T08:00:08Z page-shown menu=1 item=3 page=5;\n"
            "2026-12-23T08:00:09Z question menu=1 item=3 page=5 result=empty tries=0;\n"
            "2026-12-23T08:00:10Z topic-finished menu=1 item=3 page=5;\n"
            "2026-12-23T08:00:11Z topic-resumed menu=8 item=2 page=7;\n"
            "2026-12-23T08:00:12Z page-shown menu=8 item=2 page=7;\n"
            "2026-12-23T08:00:13Z keyboard menu=8 item=2 page=7 variant=2;\n"
            "2026-12-23T08:00:14Z test name=DOS right=8 total=10 missed=3,7;\n"
            "2026-12-23T08:00:15Z test name=HARDWARE right=10 total=10 missed=-;\n");
  EXPECT_EQ(f.record.TakeFailureNote(), "");
}

TEST(LearnerRecord, APageShownAgainInTheSameVisitIsWrittenOnce) {
  RecordFixture f;
  f.record.TopicOpened(3, 2);
  for (int page : {1, 2, 1, 2, 3, 2}) f.record.PageShown(page);
  f.record.TopicOpened(3, 2);  // a new visit writes its pages again
  f.record.PageShown(2);
  const RecordContents read = ParseLearnerRecord(f.Text());
  std::vector<std::string> lines;
  for (const RecordEvent& e : read.events) lines.push_back(FormatRecordEvent(e).substr(21));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "topic-opened menu=3 item=2 page=1;", "page-shown menu=3 item=2 page=1;",
                       "page-shown menu=3 item=2 page=2;", "page-shown menu=3 item=2 page=3;",
                       "topic-opened menu=3 item=2 page=1;", "page-shown menu=3 item=2 page=2;"}));
}

TEST(LearnerRecord, AWrongAnswerCountsOnlyUntilThePageIsShownAgain) {
  RecordFixture f;
  f.record.TopicOpened(2, 3);
  f.record.PageShown(4);
  f.record.QuestionWrong();
  f.record.PageShown(4);  // paged away and back: asked afresh
  f.record.QuestionSettled(QuestionResult::kRight);
  const RecordContents read = ParseLearnerRecord(f.Text());
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[2].tries, 1);
}

TEST(LearnerRecord, ARunWithoutEventsLeavesNoFile) {
  RecordFixture f;
  EXPECT_FALSE(TempDir::Exists(f.path));
}

TEST(LearnerRecord, ReadsBackWhatItWrote) {
  RecordFixture f;
  f.record.TopicOpened(17, 16);
  f.record.PageShown(274);
  f.record.TestTaken("SOFTWARE", 0, 50, {1, 2, 50});
  RecordContents read;
  ASSERT_TRUE(ReadLearnerRecord(f.path, &read));
  EXPECT_EQ(read.damaged_lines, 0);
  ASSERT_EQ(read.events.size(), 3u);
  EXPECT_EQ(read.events[1].kind, RecordEventKind::kPageShown);
  EXPECT_EQ(read.events[1].menu, 17);
  EXPECT_EQ(read.events[1].item, 16);
  EXPECT_EQ(read.events[1].page, 274);
  EXPECT_EQ(read.events[2].test, "SOFTWARE");
  EXPECT_EQ(read.events[2].total, 50);
  EXPECT_EQ(read.events[2].missed, (std::vector<int>{1, 2, 50}));
  EXPECT_EQ(read.events[2].time, "2026-12-23T08:00:02Z");
}

TEST(LearnerRecord, AMissingRecordReadsAsEmpty) {
  TempDir dir;
  RecordContents read;
  read.damaged_lines = 5;
  EXPECT_TRUE(ReadLearnerRecord(dir.root() + "/none", &read));
  EXPECT_TRUE(read.events.empty());
  EXPECT_EQ(read.damaged_lines, 0);
}

TEST(ParseLearnerRecord, SkipsAndCountsDamagedLines) {
  const std::string good = "2026-12-23T08:00:00Z page-shown menu=1 item=2 page=3;";
  const struct Case {
    const char* name;
    std::string bytes;
    int events;
    int damaged;
  } cases[] = {
      {"whole lines", good + "\n" + good + "\n", 2, 0},
      {"blank lines and comments are no events and no damage", "\n# note\n" + good + "\n\n", 1, 0},
      {"a line ending CR LF", good + "\r\n", 1, 0},
      {"the last line cut before its line end", good + "\n" + good, 1, 1},
      {"a line cut before its end mark", good.substr(0, good.size() - 1) + "\n" + good + "\n", 1, 1},
      {"a line cut in a number", "2026-12-23T08:00:00Z page-shown menu=1 item=2 page=\n" + good + "\n", 1, 1},
      {"a cut line with the next glued on", good.substr(0, 30) + good + "\n", 0, 1},
      {"an unknown event", "2026-12-23T08:00:00Z page-eaten menu=1 item=2 page=3;\n" + good + "\n", 1, 1},
      {"a bad time", "2026-12-23 08:00:00Z page-shown menu=1 item=2 page=3;\n", 0, 1},
      {"a menu out of range", "2026-12-23T08:00:00Z page-shown menu=18 item=2 page=3;\n", 0, 1},
      {"an item out of range", "2026-12-23T08:00:00Z page-shown menu=1 item=0 page=3;\n", 0, 1},
      {"fields out of order", "2026-12-23T08:00:00Z page-shown item=2 menu=1 page=3;\n", 0, 1},
      {"a field too many", "2026-12-23T08:00:00Z page-shown menu=1 item=2 page=3 x=1;\n", 0, 1},
      {"a right answer with no try", "2026-12-23T08:00:00Z question menu=1 item=2 page=3 result=right tries=0;\n",
       0, 1},
      {"an unknown result", "2026-12-23T08:00:00Z question menu=1 item=2 page=3 result=maybe tries=1;\n", 0, 1},
      {"a score above its total", "2026-12-23T08:00:00Z test name=DOS right=5 total=4 missed=-;\n", 0, 1},
      {"a missed list cut at a comma", "2026-12-23T08:00:00Z test name=DOS right=1 total=4 missed=2,;\n", 0, 1},
      {"a test", "2026-12-23T08:00:00Z test name=DOS right=1 total=4 missed=2,3,4;\n", 1, 0},
      {"bytes that are no text", std::string("\x00\xff\x01;\n", 5) + good + "\n", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordContents read = ParseLearnerRecord(c.bytes);
    EXPECT_EQ(static_cast<int>(read.events.size()), c.events);
    EXPECT_EQ(read.damaged_lines, c.damaged);
  }
}

// A record cut at any byte keeps every line before the cut and loses at most
// the one it cuts; each line read back is the line written.
TEST(ParseLearnerRecord, ACutAnywhereLosesOnlyTheLineItCuts) {
  const std::vector<std::string> lines = {
      "2026-12-23T08:00:00Z topic-opened menu=16 item=12 page=1;",
      "2026-12-23T08:00:01Z question menu=16 item=12 page=10 result=shown tries=12;",
      "2026-12-23T08:00:02Z keyboard menu=0 item=6 page=1 variant=3;",
      "2026-12-23T08:00:03Z test name=SOFTWARE right=10 total=12 missed=11,12;",
  };
  std::string record;
  std::vector<size_t> ends;
  for (const std::string& line : lines) {
    record += line + "\n";
    ends.push_back(record.size());
  }
  for (size_t cut = 0; cut <= record.size(); ++cut) {
    SCOPED_TRACE(cut);
    const RecordContents read = ParseLearnerRecord(std::string_view(record).substr(0, cut));
    size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) ++whole;
    ASSERT_EQ(read.events.size(), whole);
    for (size_t i = 0; i < whole; ++i) EXPECT_EQ(FormatRecordEvent(read.events[i]), lines[i]);
    const bool mid_line = whole < ends.size() && cut > (whole == 0 ? 0 : ends[whole - 1]);
    EXPECT_EQ(read.damaged_lines, mid_line ? 1 : 0);
  }
}

TEST(LearnerRecord, AFullDiskIsToldOnceAndTheRunGoesOn) {
  LearnerRecord record;
  record.SetPath("/dev/full");
  record.TopicOpened(1, 2);
  record.PageShown(1);
  record.TopicFinished();
  const std::string note = record.TakeFailureNote();
  EXPECT_NE(note.find("/dev/full could not be written"), std::string::npos) << note;
  EXPECT_NE(note.find("No space left on device"), std::string::npos) << note;
  EXPECT_EQ(record.TakeFailureNote(), "") << "told once a run";
}

TEST(LearnerRecord, AFolderThatCannotHoldTheRecordIsToldOnce) {
  TempDir dir;
  LearnerRecord record;
  record.SetPath(dir.root() + "/missing/folder/" + kLearnerRecordName);
  record.TopicOpened(1, 2);
  record.PageShown(1);
  const std::string note = record.TakeFailureNote();
  EXPECT_NE(note.find("could not be opened"), std::string::npos) << note;
  EXPECT_EQ(record.TakeFailureNote(), "");
}

TEST(LearnerRecord, AWriteCutShortLeavesOneDamagedLineAndTheNextLineWhole) {
  RecordFixture f;
  bool cut = true;
  f.record.set_write_for_testing([&](int fd, const void* bytes, size_t count) -> ssize_t {
    if (cut) {
      cut = false;
      (void)!::write(fd, bytes, count / 2);
      return static_cast<ssize_t>(count / 2);
    }
    return ::write(fd, bytes, count);
  });
  f.record.TopicOpened(1, 2);  // cut in half
  f.record.PageShown(1);
  f.record.PageShown(2);
  const RecordContents read = ParseLearnerRecord(f.Text());
  EXPECT_EQ(read.damaged_lines, 1);
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events[0].page, 1);
  EXPECT_EQ(read.events[1].page, 2);
  EXPECT_NE(f.record.TakeFailureNote(), "");
}

TEST(LearnerRecord, ARecordLeftCutByAnEarlierRunDoesNotSwallowTheNextLine) {
  RecordFixture f;
  TempDir::Write(f.path, "2026-12-22T08:00:00Z page-shown menu=1 it");
  f.record.TopicOpened(1, 2);
  const RecordContents read = ParseLearnerRecord(f.Text());
  EXPECT_EQ(read.damaged_lines, 1);
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].kind, RecordEventKind::kTopicOpened);
}

// Two programs append at once: every line stays whole and each program's
// lines keep their order.
TEST(LearnerRecord, TwoWritersAtOnceNeverMixTheirLines) {
  TempDir dir;
  const std::string path = dir.root() + "/" + kLearnerRecordName;
  constexpr int kLines = 2000;
  pid_t children[2];
  for (int writer = 0; writer < 2; ++writer) {
    children[writer] = ::fork();
    ASSERT_GE(children[writer], 0);
    if (children[writer] == 0) {
      LearnerRecord record;
      record.SetPath(path);
      record.TopicOpened(writer == 0 ? 1 : 2, writer == 0 ? 2 : 3);
      for (int page = 1; page <= kLines; ++page) record.PageShown(page);
      ::_exit(record.TakeFailureNote().empty() ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const RecordContents read = ParseLearnerRecord(TempDir::Read(path));
  EXPECT_EQ(read.damaged_lines, 0);
  ASSERT_EQ(read.events.size(), 2u * (kLines + 1));
  int next_page[2] = {0, 0};
  for (const RecordEvent& e : read.events) {
    const int writer = e.menu == 1 ? 0 : 1;
    EXPECT_EQ(e.page, next_page[writer] == 0 ? 1 : next_page[writer]) << "writer " << writer;
    next_page[writer] = e.kind == RecordEventKind::kTopicOpened ? 1 : e.page + 1;
  }
}

}  // namespace
}  // namespace vx
