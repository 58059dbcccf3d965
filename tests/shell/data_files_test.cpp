#include "shell/data_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "shell/main_sequence.h"
#include "tests/shell/course_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/screen_text.h"

namespace vx {
namespace {

using testing::CourseFixture;
using testing::HeadlessTutor;
using testing::RowText;
using testing::TempDir;

const std::string kNewSession = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ";
const std::string kDefaultColors("\x07\x78\x0F\x0E\x00", 5);
const std::string kOtherColors("\x17\x70\x1F\x1E\x00", 5);

void ExpectTablesFromFixture(const Tutor& tutor, const CourseFixture& course) {
  EXPECT_EQ(tutor.files.tables.topic_offsets[0][0], 100);
  EXPECT_EQ(tutor.files.tables.topic_offsets[17][17], 423);
  EXPECT_EQ(tutor.files.tables.topic_page_counts[1][0], 0);  // entry 18: 18 % 9
  EXPECT_EQ(tutor.files.tables.topic_page_counts[17][17], 323 % 9);
  EXPECT_EQ(tutor.files.tables.glossary_offsets[265], 5265);
  EXPECT_EQ(tutor.files.tables.opening_screen_offsets[0], course.screen1 + 1);
  EXPECT_EQ(tutor.files.tables.opening_screen_offsets[1], course.screen2);
}

TEST(DataFilesTest, AllFourInTheCurrentDirectory) {
  TempDir dir;
  dir.SetPath("/nonexistent");
  CourseFixture course;
  course.WriteTo(dir.root());
  TempDir::Write("VXTUTOR.DEF", "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ");
  TempDir::Write("VXTUTOR.COL", kOtherColors);
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  EXPECT_EQ(h.tutor.files.lesson_path, "VXTUTOR.TXT");
  EXPECT_TRUE(h.tutor.files.lesson.is_open());
  EXPECT_EQ(h.tutor.files.session_file.path(), "VXTUTOR.DEF");
  EXPECT_EQ(h.tutor.files.color_file.path(), "VXTUTOR.COL");
  EXPECT_FALSE(h.tutor.files.session_file_disabled);
  EXPECT_FALSE(h.tutor.files.color_file_disabled);
  ExpectTablesFromFixture(h.tutor, course);
  // Colour record order: text, cursor, selection, glossary.
  EXPECT_EQ(h.tutor.colors.text, 0x17);
  EXPECT_EQ(h.tutor.colors.cursor, 0x70);
  EXPECT_EQ(h.tutor.colors.selection, 0x1F);
  EXPECT_EQ(h.tutor.colors.glossary, 0x1E);
  // Nothing was rewritten and nothing was shown.
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), "2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ");
  EXPECT_EQ(TempDir::Read("VXTUTOR.COL"), kOtherColors);
  EXPECT_EQ(h.platform.beeps(), 0);
}

TEST(DataFilesTest, FilesFoundAlongThePathAreUsedWhereTheyAre) {
  TempDir dir;
  const std::string empty = dir.Dir("empty");
  const std::string program = dir.Dir("program");
  CourseFixture course;
  course.WriteTo(program);
  TempDir::Write(program + "/VXTUTOR.DEF", kNewSession);
  TempDir::Write(program + "/VXTUTOR.COL", kOtherColors);
  // A later directory on the path holds other copies, which must not be used.
  const std::string later = dir.Dir("later");
  TempDir::Write(later + "/VXTUTOR.TXT", "other");
  const std::string start = dir.Dir("start");
  dir.SetPath(empty + ":" + program + ":" + later);
  std::filesystem::current_path(start);
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  EXPECT_EQ(h.tutor.files.lesson_path, program + "/VXTUTOR.TXT");
  EXPECT_EQ(h.tutor.files.session_file.path(), program + "/VXTUTOR.DEF");
  EXPECT_EQ(h.tutor.files.color_file.path(), program + "/VXTUTOR.COL");
  ExpectTablesFromFixture(h.tutor, course);
  EXPECT_EQ(h.tutor.colors.text, 0x17);
  EXPECT_TRUE(std::filesystem::is_empty(start));
}

TEST(DataFilesTest, ARelativePathDirectoryGivesAUsableFullName) {
  TempDir dir;
  CourseFixture course;
  course.WriteTo(dir.Dir("program"));
  dir.SetPath("program");
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  EXPECT_EQ(h.tutor.files.lesson_path, dir.root() + "/program/VXTUTOR.TXT");
}

TEST(DataFilesTest, MissingSessionAndColourFilesAreCreatedHere) {
  TempDir dir;
  const std::string program = dir.Dir("program");
  CourseFixture course;
  course.WriteTo(program);
  dir.SetPath(program);
  HeadlessTutor h;
  h.tutor.colors.text = 99;  // must come back to the default
  LoadDataFiles(h.tutor);
  EXPECT_EQ(TempDir::Read("VXTUTOR.DEF"), kNewSession);
  EXPECT_EQ(TempDir::Read("VXTUTOR.COL"), kDefaultColors);
  EXPECT_FALSE(TempDir::Exists(program + "/VXTUTOR.DEF"));
  EXPECT_FALSE(h.tutor.files.session_file_disabled);
  EXPECT_EQ(h.tutor.colors.text, 7);
  EXPECT_EQ(h.tutor.colors.cursor, 120);
  EXPECT_EQ(h.platform.beeps(), 0);
}

TEST(DataFilesTest, AShortColourFileGivesTheDefaultColours) {
  for (const std::string& record : {std::string(), std::string("\x17\x70", 2), std::string("\x17\x70\x1F\x1E", 4)}) {
    TempDir dir;
    CourseFixture course;
    course.WriteTo(dir.root());
    TempDir::Write("VXTUTOR.COL", record);
    HeadlessTutor h;
    LoadDataFiles(h.tutor);
    EXPECT_EQ(h.tutor.colors.text, 7) << record.size();
    EXPECT_EQ(h.tutor.colors.cursor, 120);
    EXPECT_EQ(h.tutor.colors.selection, 15);
    EXPECT_EQ(h.tutor.colors.glossary, 14);
  }
}

TEST(DataFilesTest, ColourBytesAreReadAsSignedValues) {
  TempDir dir;
  CourseFixture course;
  course.WriteTo(dir.root());
  TempDir::Write("VXTUTOR.COL", std::string("\x87\xF0\x0F\x0E\x00", 5));
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  EXPECT_EQ(h.tutor.colors.text, -121);
  EXPECT_EQ(h.tutor.colors.cursor, -16);
}

TEST(DataFilesTest, FilesThatCannotBeMadeShowTheirNotice) {
  struct Case { const char* blocked; const char* notice; bool session; };
  const Case cases[] = {
      {"VXTUTOR.COL", "│  Error writing VXTUTOR.COL   │", false},
      {"VXTUTOR.DEF", "│  Error writing VXTUTOR.DEF   │", true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CourseFixture course;
    course.WriteTo(dir.root());
    dir.Dir(c.blocked);  // a directory of that name can be neither opened nor created
    HeadlessTutor h;
    LoadDataFiles(h.tutor);
    EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), c.notice);
    EXPECT_EQ(h.platform.beeps(), 1);
    EXPECT_EQ(h.tutor.files.session_file_disabled, c.session ? 1 : 0);
    EXPECT_EQ(h.tutor.files.color_file_disabled, c.session ? 0 : 1);
    EXPECT_TRUE(std::filesystem::is_directory(c.blocked));  // nothing deleted
    // The lesson and the index are read all the same.
    ExpectTablesFromFixture(h.tutor, course);
  }
}

TEST(DataFilesTest, MissingLessonOrIndexEndsTheProgramWithItsMessage) {
  struct Case { bool lesson; bool index; const char* message; };
  const Case cases[] = {
      {true, false, "ERROR...File VXTUTOR.NDX missing or damaged."},
      {false, true, "ERROR...File VXTUTOR.TXT missing or damaged."},
      {false, false, "ERROR...File VXTUTOR.NDX missing or damaged."},  // the index is opened first
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.SetPath(dir.Dir("empty"));
    CourseFixture course;
    if (c.lesson) TempDir::Write("VXTUTOR.TXT", course.lesson);
    if (c.index) TempDir::Write("VXTUTOR.NDX", course.Index());
    HeadlessTutor h;
    EXPECT_THROW(LoadDataFiles(h.tutor), HeadlessExit);
    EXPECT_EQ(RowText(h.con.screen(), 0, 0, 44), c.message);
    EXPECT_EQ(h.platform.beeps(), 1);
    // Nothing is created before the lesson and the index are there.
    EXPECT_FALSE(TempDir::Exists("VXTUTOR.DEF"));
    EXPECT_FALSE(TempDir::Exists("VXTUTOR.COL"));
  }
}

TEST(DataFilesTest, AReadErrorInTheIndexAsksAbortOrRetry) {
  struct Case { int answer; bool ends; };
  const Case cases[] = {{'r', false}, {'a', true}};
  for (const Case& c : cases) {
    TempDir dir;
    CourseFixture course;
    course.WriteTo(dir.root());
    int failures = 1;  // the first read of the index fails, the retry works
    SetFileFaultHookForTesting([&failures](std::string_view operation, const std::string& path) {
      if (operation == "read" && path == "VXTUTOR.NDX" && failures > 0) {
        --failures;
        return EIO;
      }
      return 0;
    });
    HeadlessTutor h;
    InstallCriticalErrorPrompt(h.tutor);
    h.platform.PushKey(c.answer);
    if (c.ends) {
      try {
        LoadDataFiles(h.tutor);
        ADD_FAILURE() << "Abort did not end the program";
      } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.status, kAbortExitStatus);
      }
    } else {
      LoadDataFiles(h.tutor);
      ExpectTablesFromFixture(h.tutor, course);
      EXPECT_EQ(RowText(h.con.screen(), 24), std::string(80, ' '));  // row 24 given back
    }
    EXPECT_EQ(h.platform.keys_left(), 0u);
    SetFileFaultHookForTesting(nullptr);
  }
}

// A directory, a FIFO or a device in place of a data file is handled at once,
// as the file's usual missing or damaged case; nothing waits on it (a FIFO
// would block an open or read for ever) and nothing follows a link to it.
TEST(DataFilesTest, SpecialFilesInPlaceOfEachDataFile) {
  enum class Kind { kDirectory, kFifo, kDevZero };
  const struct Case {
    const char* name;
    const char* exit_message;  // "" when the tutor goes on
    const char* notice;        // "" when none is shown
    bool replaced;             // a link to a device gives way to a sound new file
  } cases[] = {
      {"VXTUTOR.NDX", "ERROR...File VXTUTOR.NDX missing or damaged.", "", false},
      {"VXTUTOR.TXT", "ERROR...File VXTUTOR.TXT missing or damaged.", "", false},
      {"VXTUTOR.DEF", "", "│  Error writing VXTUTOR.DEF   │", true},
      {"VXTUTOR.COL", "", "│  Error writing VXTUTOR.COL   │", true},
  };
  for (const Case& c : cases) {
    for (Kind kind : {Kind::kDirectory, Kind::kFifo, Kind::kDevZero}) {
      SCOPED_TRACE(std::string(c.name) + (kind == Kind::kDirectory ? " directory"
                                          : kind == Kind::kFifo    ? " FIFO"
                                                                   : " link to /dev/zero"));
      TempDir dir;
      dir.SetPath(dir.Dir("empty"));
      CourseFixture course;
      course.WriteTo(dir.root());
      std::filesystem::remove(c.name);
      if (kind == Kind::kDirectory) dir.Dir(c.name);
      if (kind == Kind::kFifo) {
        ASSERT_EQ(::mkfifo(c.name, 0600), 0);
      }
      if (kind == Kind::kDevZero) std::filesystem::create_symlink("/dev/zero", c.name);
      HeadlessTutor h;
      if (*c.exit_message) {
        EXPECT_THROW(LoadDataFiles(h.tutor), HeadlessExit);
        EXPECT_EQ(RowText(h.con.screen(), 0, 0, 44), c.exit_message);
        continue;
      }
      LoadDataFiles(h.tutor);
      if (kind == Kind::kDevZero && c.replaced) {
        EXPECT_EQ(h.platform.beeps(), 0);
        EXPECT_EQ(std::filesystem::status(c.name).type(), std::filesystem::file_type::regular);
        EXPECT_EQ(TempDir::Read(c.name), std::string(c.name) == "VXTUTOR.DEF" ? kNewSession : kDefaultColors);
      } else {
        EXPECT_EQ(RowText(h.con.screen(), 14, 24, 56), c.notice);
        EXPECT_EQ(h.platform.beeps(), 1);
        EXPECT_NE(std::filesystem::symlink_status(c.name).type(), std::filesystem::file_type::regular);
      }
      ExpectTablesFromFixture(h.tutor, course);
    }
  }
}

// An index whose values do not fit the lesson file ends the start as a
// missing index does, before any screen uses them.
TEST(DataFilesTest, AnIndexThatDoesNotFitTheLessonIsDamaged) {
  const struct Case {
    const char* name;
    int entry;  // 0 to 915, in file order
    const char* value;
  } cases[] = {
      {"first opening screen at 2147483648 (wraps negative)", 914, "2147483648"},
      {"first opening screen past the end", 914, "99999"},
      {"second opening screen negative", 915, "-1"},
      {"topic offset past the end", 17, "99999"},
      {"topic offset negative", 0, "-5"},
      {"page count above 274", 324 + 20, "275"},
      {"negative page count", 324, "-1"},
      {"glossary offset past the end", 648 + 265, "4294967295"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.SetPath(dir.Dir("empty"));
    CourseFixture course;
    course.WriteTo(dir.root());
    std::vector<std::string> values;
    std::istringstream in(course.Index());
    for (std::string v; in >> v;) values.push_back(v);
    values.at(static_cast<size_t>(c.entry)) = c.value;
    std::string index;
    for (const std::string& v : values) index += v + "\r\n";
    TempDir::Write("VXTUTOR.NDX", index);
    HeadlessTutor h;
    try {
      LoadDataFiles(h.tutor);
      ADD_FAILURE() << "the damaged index was used";
    } catch (const HeadlessExit& exit) {
      EXPECT_EQ(exit.status, 1);
    }
    EXPECT_EQ(RowText(h.con.screen(), 0, 0, 44), "ERROR...File VXTUTOR.NDX missing or damaged.");
  }
}

// The courses the build compiles pass the index check the tutor makes.
TEST(DataFilesTest, TheCompiledCoursesFitTheirLessonFiles) {
  for (const char* folder : {"course", "fixtures/course"}) {
    SCOPED_TRACE(folder);
    TempDir dir;
    dir.SetPath(dir.Dir("empty"));
    for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"})
      std::filesystem::copy_file(std::string(VX_BINARY_DIR) + "/" + folder + "/" + name, name);
    HeadlessTutor h;
    LoadDataFiles(h.tutor);
    EXPECT_GT(h.tutor.files.tables.opening_screen_offsets[1], 0);
  }
}

// The child started for VX TEST must not inherit the data files.
TEST(DataFilesTest, DataFilesAreClosedOnExec) {
  TempDir dir;
  CourseFixture course;
  course.WriteTo(dir.root());
  HeadlessTutor h;
  LoadDataFiles(h.tutor);
  int open_data_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ignored;
    const auto target = std::filesystem::read_symlink(entry.path(), ignored);
    if (target.parent_path() != std::filesystem::current_path()) continue;
    ++open_data_files;
    const int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << target;
  }
  EXPECT_EQ(open_data_files, 3);  // lesson, session, colour
}

}  // namespace
}  // namespace vx
