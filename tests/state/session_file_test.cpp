#include "state/session_file.h"

#include <gtest/gtest.h>

#include "lesson/topic_navigation.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "console/screen_frame.h"
#include "files/data_file.h"
#include "shell/data_files.h"
#include "shell/main_sequence.h"
#include "formats/menu_tree.h"
#include "files/safe_file.h"
#include "formats/session_record.h"
#include "tests/shell/io_faults.h"
#include "tests/shell/course_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"
#include "shell/tutor_parts.h"
#include "menus/session_place.h"

namespace vx {
namespace {

using testing::CourseFixture;
using testing::HeadlessTutor;
using testing::RowText;
using testing::TempDir;

const std::string kNewSession = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ";

// Selections "1 1 ... " with the given ones changed, as the file spells them.
std::string Selections(std::initializer_list<std::pair<int, int>> changed = {}) {
  int values[18];
  for (int& v : values) v = 1;
  for (auto [menu, value] : changed) values[menu] = value;
  std::string text;
  for (int v : values) text += std::to_string(v) + " ";
  return text;
}

// A course in the current directory, loaded as at start-up.
struct SessionFixture {
  TempDir dir;
  CourseFixture course;
  HeadlessTutor h;
  explicit SessionFixture(const std::string* session = nullptr) {
    course.WriteTo(dir.root());
    if (session) TempDir::Write("VXTUTOR.DEF", *session);
    InstallCriticalErrorPrompt(h.tutor);  // as the main sequence does first
    LoadDataFiles(h.tutor);
  }
  ~SessionFixture() {
    SetFileFaultHookForTesting(nullptr);
    SetIoFaultForTesting(std::nullopt);
  }
  // Resumes; true when it handed over to the topic (which then waits for keys).
  bool Resume() {
    return testing::ScriptRanOut([&] {
      if (ResumeSession(h.tutor.files, h.tutor.menus, h.tutor.topic)) ReopenTopic(MenusOf(h.tutor));
    });
  }
  int Line(int n) const { return course.screen1 + n * 2; }  // some offsets inside the lesson
  std::string Text(int row) const { return RowText(h.con.screen(), row); }
};

// The place of a learner on page `pages` of topic 3 of "Hardware Information".
void LeaveTopic(Tutor& tutor, int pages) {
  tutor.menus.selections[0] = 1;
  tutor.menus.selections[1] = 3;
  tutor.menus.selections[4] = 5;
  tutor.menus.current_menu = 1;
  tutor.topic.topic_pages = 7;
  tutor.topic.current_page = static_cast<int16_t>(pages);
  for (int page = 1; page <= pages; ++page) tutor.topic.page_history[page] = 40 + page * 10;
}

TEST(SessionFileTest, SaveAndResumeAtPageThree) {
  SessionFixture saved;
  LeaveTopic(saved.h.tutor, 3);
  SavePlace(saved.h.tutor);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), Selections({{1, 3}, {4, 5}}) + "3 1 3 7 50 60 70 ");
  EXPECT_EQ(saved.h.platform.beeps(), 0);

  // A later run, from the same directory.
  HeadlessTutor later;
  LoadDataFiles(later.tutor);
  EXPECT_TRUE(testing::ScriptRanOut([&] {
    if (ResumeSession(later.tutor.files, later.tutor.menus, later.tutor.topic)) ReopenTopic(MenusOf(later.tutor));
  }));
  EXPECT_EQ(later.tutor.menus.selections[1], 3);
  EXPECT_EQ(later.tutor.menus.selections[4], 5);
  EXPECT_EQ(later.tutor.menus.current_menu, 1);
  EXPECT_EQ(later.tutor.topic.topic_pages, 7);
  EXPECT_EQ(later.tutor.topic.page_history[1], 50);
  EXPECT_EQ(later.tutor.topic.page_history[2], 60);
  EXPECT_EQ(later.tutor.topic.page_history[3], 70);
}

TEST(SessionFileTest, AShorterSaveReplacesTheWholeRecord) {
  SessionFixture f;
  LeaveTopic(f.h.tutor, 3);
  SavePlace(f.h.tutor);
  LeaveTopic(f.h.tutor, 1);
  f.h.tutor.topic.page_history[1] = 80;
  SavePlace(f.h.tutor);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), Selections({{1, 3}, {4, 5}}) + "1 1 3 7 80 ");
  f.h.tutor.topic.page_history[2] = 12345;  // must stay: only one entry is read
  EXPECT_TRUE(f.Resume());
  EXPECT_EQ(f.h.tutor.topic.page_history[1], 80);
  EXPECT_EQ(f.h.tutor.topic.page_history[2], 12345);
}

TEST(SessionFileTest, FilesWithoutATopicApplyTheSelectionsOnly) {
  struct Case { std::string file; int menu0; int menu17; };
  const Case cases[] = {
      {kNewSession, 1, 1},                                     // as created
      {Selections({{0, 8}, {17, 16}}) + "-1 1 1 7 50 ", 8, 16},  // -1: no topic
      {Selections({{0, 8}, {17, 16}}) + "0 ", 8, 16},
      {Selections({{0, -1}, {17, 16}}) + "2 1 3 7 50 60 ", 4, 16},  // a -1 selection keeps its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SessionFixture f(&c.file);
    f.h.tutor.menus.selections[0] = 4;
    f.h.tutor.menus.selections[17] = 9;
    f.h.tutor.menus.current_menu = 5;
    EXPECT_FALSE(f.Resume());
    EXPECT_EQ(f.h.tutor.menus.selections[0], c.menu0);
    EXPECT_EQ(f.h.tutor.menus.selections[17], c.menu17);
    EXPECT_EQ(f.h.tutor.menus.current_menu, 5);
    EXPECT_EQ(f.h.tutor.topic.current_page, 0);
  }
}

TEST(SessionFileTest, ADamagedFileIsNotAppliedAtAll) {
  const std::string topic = Selections({{2, 3}}) + "2 2 3 7 ";
  const std::string damaged[] = {
      "",
      "1 1 1",                                        // cut short in the selections
      Selections(),                                   // no page count
      "1 1 x " + Selections().substr(6),              // not a number
      Selections({{0, 9}}) + "0 ",                    // menu 0 has 8 items
      Selections({{4, 0}}) + "0 ",
      Selections({{3, 19}}) + "0 ",
      Selections() + "275 2 3 7 ",                    // more pages than the history holds
      Selections() + "-2 ",
      Selections() + "2 ",                            // a topic cut short
      Selections() + "2 18 1 7 50 60 ",               // no menu 18
      Selections() + "2 -1 1 7 50 60 ",
      Selections() + "2 1 12 7 50 60 ",               // menu 1 has 11 items
      Selections() + "2 2 3 1 50 60 ",                // page 2 of a one-page topic
      Selections() + "2 2 3 275 50 60 ",
      topic + "50 ",                                  // history cut short
      topic + "50 -3 ",                               // offsets outside the lesson
      topic + "50 999999 ",
      topic + "50 99999999999999999999 ",
      topic + "50 x6 ",
  };
  for (const std::string& file : damaged) {
    SCOPED_TRACE("file: " + file);
    SessionFixture f(&file);
    for (int menu = 0; menu < 18; ++menu) f.h.tutor.menus.selections[menu] = 2;
    f.h.tutor.menus.current_menu = 4;
    EXPECT_FALSE(f.Resume());
    for (int menu = 0; menu < 18; ++menu) EXPECT_EQ(f.h.tutor.menus.selections[menu], 2) << menu;
    EXPECT_EQ(f.h.tutor.menus.current_menu, 4);
    EXPECT_EQ(f.h.tutor.topic.current_page, 0);
    EXPECT_EQ(f.h.tutor.topic.page_history[1], 0);
    EXPECT_EQ(f.Text(24), std::string(80, ' '));  // no page help: no topic opened
  }
}

TEST(SessionFileTest, AValidTopicRecordIsHandedToTheTopic) {
  SessionFixture probe;
  const std::string file = Selections({{2, 3}}) + "2 2 3 7 " + std::to_string(probe.Line(0)) + " " +
                           std::to_string(probe.Line(3)) + " ";
  SessionFixture f(&file);
  EXPECT_TRUE(f.Resume());
  EXPECT_EQ(f.h.tutor.menus.current_menu, 2);
  EXPECT_EQ(f.h.tutor.menus.selections[2], 3);
  EXPECT_EQ(f.h.tutor.topic.topic_pages, 7);
  EXPECT_EQ(f.h.tutor.topic.page_history[2], f.Line(3));
  HeadlessPlatform other;
  Console reference(other);
  DrawPageHelp(reference, f.h.tutor.colors);
  EXPECT_EQ(f.Text(24), RowText(reference.screen(), 24));
}

// Any single value of a good record replaced by a hostile one: the reader
// either refuses the file or leaves the menus and the topic in their ranges.
TEST(SessionFileTest, ChangedValuesNeverLeaveTheStateOutOfRange) {
  const std::string good = Selections({{3, 18}}) + "3 3 18 5 50 60 70 ";
  std::vector<std::string> tokens;
  std::istringstream in(good);
  for (std::string token; in >> token;) tokens.push_back(token);
  const char* hostile[] = {"-2", "-1", "0", "1", "5", "16", "17", "18", "19", "274", "275",
                           "32767", "-32768", "65537", "2147483648", "x", "", "1.5"};
  TempDir dir;
  TempDir::Write("lesson", std::string(100, 'x'));
  for (size_t at = 0; at < tokens.size(); ++at) {
    for (const char* value : hostile) {
      std::vector<std::string> changed = tokens;
      changed[at] = value;
      std::string text;
      for (const std::string& token : changed) text += token + " ";
      TempDir::Write("VXTUTOR.DEF", text);
      DataFile file;
      ASSERT_TRUE(file.Open("VXTUTOR.DEF", "r+"));
      HeadlessTutor h;
      SessionRecord record;
      if (!ReadSession(file, 100, &record)) continue;
      ApplySession(record, h.tutor.menus, h.tutor.topic);
      SCOPED_TRACE(text);
      ASSERT_TRUE(h.tutor.menus.current_menu >= 0 && h.tutor.menus.current_menu < 18);
      for (int menu = 0; menu < 18; ++menu) ASSERT_TRUE(IsValidSelection(menu, h.tutor.menus.selections[menu]));
      ASSERT_TRUE(h.tutor.topic.current_page >= 0 && h.tutor.topic.current_page <= 274);
      if (record.has_topic) {
        ASSERT_GE(h.tutor.topic.current_page, 1);
        ASSERT_LE(h.tutor.topic.current_page, h.tutor.topic.topic_pages);
        ASSERT_LE(h.tutor.topic.topic_pages, 274);
        for (int page = 1; page <= h.tutor.topic.current_page; ++page)
          ASSERT_TRUE(h.tutor.topic.page_history[page] >= 0 && h.tutor.topic.page_history[page] < 100);
      }
    }
  }
}

// The names in the current directory.
std::set<std::string> Names() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

TEST(SessionFileTest, AFailedWriteShowsTheNoticeKeepsTheOldRecordAndStopsSaving) {
  const struct Case {
    const char* name;
    IoFault fault;
  } cases[] = {
      {"a full disk", {"write", 1, ENOSPC}},
      {"a full disk mid-write", {"write", 1, ENOSPC, true}},
      {"no room for the new file", {"open", 2, ENOSPC}},
      {"a failing rename", {"rename", 1, EXDEV}},
      {"a sync that fails", {"fsync", 1, ENOSPC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionFixture f;
    LeaveTopic(f.h.tutor, 2);
    SavePlace(f.h.tutor);
    const std::string saved = TempDir::Read("VXTUTOR.DEF");
    const std::set<std::string> names = Names();
    SetIoFaultForTesting(c.fault);
    LeaveTopic(f.h.tutor, 3);
    SavePlace(f.h.tutor);
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), saved);
    EXPECT_EQ(Names(), names);  // no temporary left behind
    EXPECT_EQ(f.h.platform.beeps(), 1);
    EXPECT_EQ(RowText(f.h.con.screen(), 13, 24, 56), "┌──────────────────────────────┐");
    EXPECT_EQ(RowText(f.h.con.screen(), 14, 24, 56), "│  Error writing VXTUTOR.DEF   │");
    EXPECT_EQ(RowText(f.h.con.screen(), 15, 24, 56), "└──────────────────────────────┘");
    EXPECT_GE(TicksAt(f.h.platform.now_ms()), 25);
    EXPECT_TRUE(f.h.tutor.files.session_file_disabled);
    // Every later save shows the notice again and writes nothing.
    SavePlace(f.h.tutor);
    EXPECT_EQ(f.h.platform.beeps(), 2);
    EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), saved);
    EXPECT_FALSE(f.Resume());
  }
}

TEST(SessionFileTest, RetryAfterADeviceErrorWritesTheWholeRecord) {
  for (bool short_count : {false, true}) {
    SCOPED_TRACE(short_count ? "short write" : "failed write");
    SessionFixture f;
    SetIoFaultForTesting(IoFault{"write", 1, EIO, short_count});
    f.h.platform.PushKey('R');
    LeaveTopic(f.h.tutor, 3);
    SavePlace(f.h.tutor);
    SetIoFaultForTesting(std::nullopt);
    EXPECT_EQ(f.h.platform.keys_left(), 0u);  // the prompt asked and took the R
    EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), Selections({{1, 3}, {4, 5}}) + "3 1 3 7 50 60 70 ");
    EXPECT_FALSE(f.h.tutor.files.session_file_disabled);
    EXPECT_TRUE(f.Resume());
    EXPECT_EQ(f.h.tutor.topic.page_history[3], 70);
  }
}

// Whatever single fault hits a save, the file holds the old record or the
// new one, whole, and a save that did not land is shown.
TEST(SessionFileTest, NoFaultLeavesAHalfWrittenOrMissingRecord) {
  const std::string old_record = Selections({{1, 3}, {4, 5}}) + "2 1 3 7 50 60 ";
  const std::string new_record = Selections({{1, 3}, {4, 5}}) + "3 1 3 7 50 60 70 ";
  testing::ForEachIoFault([&](const IoFault& fault) {
    SCOPED_TRACE(testing::Describe(fault));
    SetIoFaultForTesting(std::nullopt);
    SessionFixture f(&old_record);
    SetIoFaultForTesting(fault);
    f.h.platform.PushKey('R');  // a device error is retried once
    LeaveTopic(f.h.tutor, 3);
    SavePlace(f.h.tutor);
    const std::string after = TempDir::Read("VXTUTOR.DEF");
    if (after == new_record) {
      EXPECT_FALSE(f.h.tutor.files.session_file_disabled);
    } else {
      EXPECT_EQ(after, old_record);
      EXPECT_TRUE(f.h.tutor.files.session_file_disabled);
      EXPECT_EQ(RowText(f.h.con.screen(), 14, 24, 56), "│  Error writing VXTUTOR.DEF   │");
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"VXTUTOR.COL", "VXTUTOR.DEF", "VXTUTOR.NDX", "VXTUTOR.TXT"}));
  });
}

// A folder that takes no new file (the temporary's creation refused) but a
// file that may be written: the record is written over the old one in place.
TEST(SessionFileTest, AReadOnlyFolderIsWrittenInPlace) {
  const std::string old_record = Selections({{1, 3}, {4, 5}}) + "3 1 3 7 50 60 70 ";
  for (bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "the file refused too" : "the file writable");
    SessionFixture f(&old_record);
    SetIoFaultForTesting(IoFault{"open", 2, EACCES, false, sticky});  // after the writability probe
    LeaveTopic(f.h.tutor, 1);
    SavePlace(f.h.tutor);
    SetIoFaultForTesting(std::nullopt);
    const std::string shorter = Selections({{1, 3}, {4, 5}}) + "1 1 3 7 50 ";
    EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), sticky ? old_record : shorter + old_record.substr(shorter.size()));
    EXPECT_EQ(f.h.tutor.files.session_file_disabled, sticky);
    EXPECT_EQ(f.h.platform.beeps(), sticky ? 1 : 0);
  }
}

// In a folder that takes no new file, every single fault of the in-place
// write either leaves the new record or is shown.
TEST(SessionFileTest, AFailedInPlaceWriteIsShown) {
  const std::string old_record = Selections({{1, 3}, {4, 5}}) + "3 1 3 7 50 60 70 ";
  const std::string new_record = Selections({{1, 3}, {4, 5}}) + "1 1 3 7 50 ";
  testing::ForEachIoFault([&](const IoFault& fault) {
    if (fault.operation == "open" && fault.nth == 2) return;  // the folder's own refusal below
    SCOPED_TRACE(testing::Describe(fault));
    SetIoFaultForTesting(std::nullopt);
    SessionFixture f(&old_record);
    SetIoFaultForTesting(fault);
    // The second open of a save creates its temporary: refused, as a
    // read-only folder refuses it.
    AddIoFaultForTesting(IoFault{"open", 2, EACCES});
    f.h.platform.PushKey('R');
    LeaveTopic(f.h.tutor, 1);
    SavePlace(f.h.tutor);
    // Written over in place and never shortened (the new record, then the
    // old tail), or, when a Retry found the folder writable, replaced.
    if (f.h.tutor.files.session_file_disabled == 0) {
      const std::string after = TempDir::Read("VXTUTOR.DEF");
      EXPECT_TRUE(after == new_record + old_record.substr(new_record.size()) || after == new_record) << after;
    } else {
      EXPECT_EQ(RowText(f.h.con.screen(), 14, 24, 56), "│  Error writing VXTUTOR.DEF   │");
    }
  });
}

TEST(SessionFileTest, ALinkInPlaceOfTheFileIsReplacedNotWrittenThrough) {
  SessionFixture f;
  TempDir::Write("notes.txt", "the learner's own notes");
  std::filesystem::remove("VXTUTOR.DEF");
  std::filesystem::create_symlink("notes.txt", "VXTUTOR.DEF");
  LeaveTopic(f.h.tutor, 1);
  SavePlace(f.h.tutor);
  EXPECT_EQ(TempDir::Read("notes.txt"), "the learner's own notes");
  EXPECT_FALSE(std::filesystem::is_symlink("VXTUTOR.DEF"));
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), Selections({{1, 3}, {4, 5}}) + "1 1 3 7 50 ");
}

TEST(SessionFileTest, AReadOnlyDirectoryMeansNoSessionAndANotice) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  CourseFixture course;
  course.WriteTo(dir.root());
  std::filesystem::permissions(dir.root(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  EXPECT_TRUE(h.tutor.files.session_file_disabled);
  EXPECT_TRUE(h.tutor.files.color_file_disabled);
  EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), "│  Error writing VXTUTOR.DEF   │");
  SavePlace(h.tutor);
  EXPECT_EQ(h.platform.beeps(), 3);  // colour notice, session notice, the save's notice
  EXPECT_EQ(TempDir::Read("VXTUTOR.TXT"), course.lesson);
}

}  // namespace
}  // namespace vx
