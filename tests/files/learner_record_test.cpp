#include "files/learner_record.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/temp_dir.h"
#include "tests/support/hermetic_home.h"

namespace vx {
namespace {

using testing::TempDir;

constexpr std::time_t kTime = 1798012800;  // 2026-12-23T08:00:00Z

// A record in a fresh folder with a clock that ticks a second an event.
struct RecordFixture {
  testing::HermeticHome home;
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
  RecordFixture f;
  LearnerRecord& record = f.record;
  record.set_write_for_testing([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  record.TopicOpened(1, 2);
  record.PageShown(1);
  record.TopicFinished();
  const std::string note = record.TakeFailureNote();
  EXPECT_NE(note.find("VXTUTOR.REC could not be written"), std::string::npos) << note;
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

// ---------------------------------------------------------------- what stands in the record's place

// Something other than a regular file as VXTUTOR.REC: a planted link (to a
// file the learner can write, or to a device), a FIFO (with a reader waiting
// on it, or none), a folder, a device named directly. None is written to or
// waited on; the run is told once; reading says what it is.
struct NotARecordCase {
  const char* what;
  std::function<std::string(const std::string& folder)> make;  // returns the record's path
  const char* told;
};

const NotARecordCase kNotRecords[] = {
    {"a link to a file",
     [](const std::string& d) {
       TempDir::Write(d + "/target", "precious\n");
       EXPECT_EQ(::symlink((d + "/target").c_str(), (d + "/VXTUTOR.REC").c_str()), 0);
       return d + "/VXTUTOR.REC";
     },
     "is a symbolic link, not a record"},
    {"a link to /dev/zero",
     [](const std::string& d) {
       EXPECT_EQ(::symlink("/dev/zero", (d + "/VXTUTOR.REC").c_str()), 0);
       return d + "/VXTUTOR.REC";
     },
     "is a symbolic link, not a record"},
    {"a FIFO",
     [](const std::string& d) {
       EXPECT_EQ(::mkfifo((d + "/VXTUTOR.REC").c_str(), 0600), 0);
       return d + "/VXTUTOR.REC";
     },
     "is a FIFO, not a record"},
    {"a directory",
     [](const std::string& d) {
       std::filesystem::create_directory(d + "/VXTUTOR.REC");
       return d + "/VXTUTOR.REC";
     },
     "is a directory, not a record"},
    {"/dev/zero", [](const std::string&) { return std::string("/dev/zero"); }, "is a device, not a record"},
};

TEST(LearnerRecord, OnlyARegularFileIsAppendedTo) {
  for (const NotARecordCase& c : kNotRecords) {
    SCOPED_TRACE(c.what);
    testing::HermeticHome home;
    TempDir dir;
    const std::string path = c.make(dir.root());
    // A reader on the FIFO, so that opening it to write would not fail by itself.
    struct stat st{};
    const bool fifo = ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
    const int reader = fifo ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    LearnerRecord record;
    record.SetPath(path);
    record.TopicOpened(1, 2);
    record.PageShown(1);
    const std::string note = record.TakeFailureNote();
    EXPECT_NE(note.find(std::string(path) + " " + c.told + ". This run's progress was not recorded in full."),
              std::string::npos)
        << note;
    EXPECT_EQ(record.TakeFailureNote(), "") << "told once";
    if (reader >= 0) {
      char byte;
      EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
      ::close(reader);
    }
    if (TempDir::Exists(dir.root() + "/target")) {
      EXPECT_EQ(TempDir::Read(dir.root() + "/target"), "precious\n");
    }
  }
}

TEST(ReadLearnerRecord, SaysWhatStandsInTheRecordsPlaceAndNeverBlocks) {
  for (const NotARecordCase& c : kNotRecords) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = c.make(dir.root());
    RecordContents contents;
    struct Count : RecordVisitor {
      int lines = 0;
      void Event(const RecordEvent&) override { ++lines; }
      void Damaged() override { ++lines; }
    } count;
    const RecordReadResult read = ReadLearnerRecord(path, count);  // a FIFO without a writer would block an open
    EXPECT_EQ(read.status, RecordStatus::kNotARecord);
    EXPECT_EQ(read.problem, c.told);
    EXPECT_EQ(count.lines, 0);
    EXPECT_FALSE(ReadLearnerRecord(path, &contents));
  }
}

// However the bytes arrive, the lines are the same; a line longer than the
// reader's buffer is one damaged line, and the line after it is read.
TEST(RecordLineReader, ReadsTheSameLinesInAnyPiecesAndSkipsOverlongOnes) {
  const std::string good = "2026-12-23T08:00:00Z page-shown menu=1 item=2 page=3;\n";
  const std::string test =
      "2026-12-23T08:00:00Z test name=" + std::string(kMaxRecordLine, 'X') + " right=1 total=1 missed=-;\n";
  const std::string bytes = good + "# note\n" + std::string(kMaxRecordLine + 1, 'y') + "\n" + good + test +
                            std::string(3 * kMaxRecordLine, '#') + "\n" + good + "2026-12-23T08:00:00Z page-sh";
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}, bytes.size()}) {
    SCOPED_TRACE(piece);
    RecordContents contents;
    struct Keep : RecordVisitor {
      RecordContents* c;
      void Event(const RecordEvent& e) override { c->events.push_back(e); }
      void Damaged() override { ++c->damaged_lines; }
    } keep;
    keep.c = &contents;
    RecordLineReader lines(keep);
    for (size_t at = 0; at < bytes.size(); at += piece) lines.Feed(std::string_view(bytes).substr(at, piece));
    lines.Finish();
    EXPECT_EQ(contents.events.size(), 3u);
    EXPECT_EQ(contents.damaged_lines, 4) << "the long line, the long test name, the long note, the cut end";
  }
}

// A sparse file is NUL bytes where nothing was written: the line a hole
// falls in is damaged, and the holes are skipped, not read, so that a file
// of a gigabyte of nothing is counted at once.
TEST(ReadLearnerRecord, AHoleInASparseFileDamagesItsLineOnly) {
  TempDir dir;
  const std::string path = dir.root() + "/VXTUTOR.REC";
  const std::string good = "2026-12-23T08:00:00Z page-shown menu=1 item=2 page=3;\n";
  {
    std::ofstream out(path, std::ios::binary);
    out << good << "2026-12-23T08:00:00Z page";  // a line the hole falls into
    out.seekp(std::streamoff{64} << 20);
    out << "-shown menu=1 item=2 page=4;\n" << good;
  }
  RecordContents contents;
  ASSERT_TRUE(ReadLearnerRecord(path, &contents));
  EXPECT_EQ(contents.events.size(), 2u);
  EXPECT_EQ(contents.damaged_lines, 1);

  const std::string empty = dir.root() + "/sparse.REC";
  ASSERT_EQ(::truncate((TempDir::Write(empty, ""), empty).c_str(), off_t{1} << 30), 0);  // 1 GB of nothing
  ASSERT_TRUE(ReadLearnerRecord(empty, &contents));
  EXPECT_EQ(contents.events.size(), 0u);
  EXPECT_EQ(contents.damaged_lines, 1);
}

TEST(LearnerRecord, ADisabledRecordWritesNothingAndIsToldOnceWhenSomethingIsLost) {
  RecordFixture f;
  f.record.Disable();
  EXPECT_EQ(f.record.TakeFailureNote(), "") << "nothing lost yet";
  f.record.TopicOpened(1, 2);
  f.record.PageShown(1);
  EXPECT_FALSE(TempDir::Exists(f.path));
  EXPECT_FALSE(TempDir::Exists(kLearnerRecordName));
  const std::string note = f.record.TakeFailureNote();
  EXPECT_NE(note.find("was not kept: without the session file VXTUTOR.DEF"), std::string::npos) << note;
  EXPECT_EQ(f.record.TakeFailureNote(), "");

  // A test program started from a run without a record is told so, and the
  // loss is the run's.
  LearnerRecord other;
  other.Disable();
  EXPECT_EQ(other.PathForChild(), "");
  EXPECT_NE(other.TakeFailureNote(), "");
  LearnerRecord kept;
  kept.SetPath(kLearnerRecordName);
  EXPECT_EQ(kept.PathForChild(), (std::filesystem::current_path() / kLearnerRecordName).string());
}

TEST(RecordPathBeside, TheRecordLiesBesideTheSessionFile) {
  EXPECT_EQ(RecordPathBeside("VXTUTOR.DEF"), "VXTUTOR.REC");
  EXPECT_EQ(RecordPathBeside("/course/VXTUTOR.DEF"), "/course/VXTUTOR.REC");
  EXPECT_EQ(RecordPathBeside("bin/VXTUTOR.DEF"), "bin/VXTUTOR.REC");
}

// The failure note is shown on the learner's terminal: a folder name with
// an escape sequence or a line end in it is shown, not obeyed.
TEST(LearnerRecord, TheFailureNoteShowsControlCharactersInTheFolderName) {
  TempDir dir;
  const std::string folder = dir.root() + "/a\x1b]0;owned\x07\nb";
  LearnerRecord record;
  record.SetPath(folder + "/missing/VXTUTOR.REC");
  record.TopicOpened(1, 2);
  const std::string note = record.TakeFailureNote();
  EXPECT_NE(note.find("/a\\x1b]0;owned\\x07\\nb/missing/VXTUTOR.REC could not be opened"), std::string::npos) << note;
}

}  // namespace
}  // namespace vx
