#include "shell/data_files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>

#include "data/data_file.h"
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
  EXPECT_EQ(h.tutor.files.session_file_disabled, 0);
  EXPECT_EQ(h.tutor.files.color_file_disabled, 0);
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
  EXPECT_EQ(h.tutor.files.session_file_disabled, 0);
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

}  // namespace
}  // namespace vx
