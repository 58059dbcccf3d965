#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "files/learner_record.h"
#include "progress/class_report.h"
#include "progress/course_lookup.h"
#include "progress/learner_names.h"
#include "progress/learner_report.h"
#include "progress/course_map.h"
#include "progress/progress_command.h"
#include "progress/progress_tally.h"
#include "files/data_file.h"
#include "shell/progress_start.h"
#include "formats/index_file.h"
#include "tests/progress/class_fixture.h"

namespace vx::progress {
namespace {

using testing::ClassFixture;
using testing::TempDir;

TopicTables FixtureTables() {
  TempDir dir;
  TempDir::Write("VXTUTOR.NDX", ClassFixture::Index());
  DataFile file;
  EXPECT_TRUE(file.Open("VXTUTOR.NDX", "r"));
  TopicTables tables;
  ReadIndex(file, tables);
  return tables;
}

struct Outcome {
  int status = 0;
  std::string out, err;
};

Outcome Progress(const std::string& folder, ProgressOptions options = {}, const std::string& answer = "") {
  std::istringstream in(answer);
  std::ostringstream out, err;
  Outcome r;
  if (options.glyphs == BarGlyphs::kLocale) options.glyphs = BarGlyphs::kUnicode;  // whatever the test run's locale
  r.status = RunProgressCommand(options, folder, "", in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

Outcome Arguments(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  Outcome r;
  r.status = RunProgressCommandLine(args, in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(CourseMap, ASequencePageStandsForThePageOfTheTopicItShows) {
  const CourseMap course(FixtureTables());
  const struct Case {
    TopicPage where;
    std::optional<TopicPage> resolved;
  } cases[] = {
      {{1, 1, 1}, TopicPage{1, 2, 1}}, {{1, 1, 3}, TopicPage{1, 2, 3}}, {{1, 1, 4}, TopicPage{1, 3, 1}},
      {{1, 1, 6}, TopicPage{8, 2, 1}}, {{1, 1, 9}, TopicPage{8, 2, 4}}, {{1, 1, 10}, std::nullopt},
      // DOS shows its submenu "Overview of DOS" (position 2) before its own topic at position 3.
      {{2, 1, 1}, TopicPage{5, 2, 1}}, {{2, 1, 4}, TopicPage{2, 3, 1}},
      {{8, 2, 4}, TopicPage{8, 2, 4}}, {{8, 2, 5}, std::nullopt}, {{3, 5, 1}, std::nullopt},
      {{4, 1, 1}, std::nullopt},  // the colour menu holds no topics
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.where.menu, c.where.item, c.where.page}));
    EXPECT_EQ(course.Resolve(c.where), c.resolved);
  }
  EXPECT_EQ(course.TopicsOf(1, 1).size(), 3u);
  ASSERT_EQ(course.areas().size(), 3u);
  std::vector<int> dos_menus;
  for (const CourseMenu& m : course.areas()[1].menus) dos_menus.push_back(m.menu);
  EXPECT_EQ(dos_menus, (std::vector<int>{2, 5, 6, 11, 12, 13, 14, 7, 15, 16, 17}));
}

TEST(CourseMap, ASequenceThatIsNotTheRunOfItsTopicsCountsNothing) {
  TopicTables tables = FixtureTables();
  tables.topic_page_counts[1][0] = 8;  // one page short of its topics
  const CourseMap course(tables);
  EXPECT_EQ(course.Resolve({1, 1, 1}), std::nullopt);
  EXPECT_TRUE(course.TopicsOf(1, 1).empty());
  EXPECT_EQ(course.Resolve({1, 2, 1}), (TopicPage{1, 2, 1})) << "the topics themselves still count";
}

TEST(TallyProgress, CountsEachPageOnceAndTheFirstAnswerOfEachQuestion) {
  TopicTables tables = FixtureTables();
  tables.topic_page_counts[0][5] = 2;  // the keyboard installation
  const CourseMap course(tables);
  const RecordContents record = ParseLearnerRecord(
      "2026-12-01T09:00:00Z page-shown menu=1 item=2 page=1;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=1;\n"  // the same page through the sequence
      "2026-12-01T09:00:00Z question menu=1 item=2 page=2 result=empty tries=0;\n"
      "2026-12-01T09:00:00Z question menu=1 item=2 page=2 result=right tries=1;\n"
      "2026-12-01T09:00:00Z question menu=1 item=2 page=2 result=shown tries=3;\n"
      "2026-12-01T09:00:00Z question menu=1 item=2 page=3 result=right tries=2;\n"
      "2026-12-01T09:00:00Z topic-finished menu=1 item=3 page=2;\n"
      "2026-12-01T09:00:00Z keyboard menu=0 item=6 page=1 variant=3;\n");
  const LearnerProgress p = TallyProgress(record, course);
  const Figures& menu1 = p.areas[0].menus[0].figures;
  EXPECT_EQ(menu1.pages_read, 1);
  EXPECT_EQ(menu1.pages, 5);
  EXPECT_EQ(menu1.topics_finished, 1);
  EXPECT_EQ(menu1.topics, 2);
  EXPECT_EQ(menu1.right_first, 1);
  EXPECT_EQ(menu1.answered, 2);
  EXPECT_EQ(p.keyboard_variant, 3);
  EXPECT_EQ(p.outside_course, 0) << "the keyboard installation is part of the course";
}

// A topic read to its last page inside a sequence is finished, though the
// sequence is not; one page short is not.
TEST(TallyProgress, ATopicWhosePagesWereAllReadIsFinished) {
  const CourseMap course(FixtureTables());
  const RecordContents record = ParseLearnerRecord(
      "2026-12-01T09:00:00Z topic-opened menu=1 item=1 page=1;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=1;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=2;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=3;\n"
      "2026-12-01T09:00:00Z page-shown menu=1 item=1 page=4;\n");
  const LearnerProgress p = TallyProgress(record, course);
  const Figures& menu1 = p.areas[0].menus[0].figures;
  EXPECT_EQ(menu1.pages_read, 4);
  EXPECT_EQ(menu1.topics_finished, 1) << "item 2's three pages, not item 3's first alone";
}

TEST(TallyProgress, TheBestScoreIsTheHighestAndTheFirstTimeItWasReached) {
  const CourseMap course(FixtureTables());
  const RecordContents record = ParseLearnerRecord(
      "2026-12-01T09:00:00Z test name=DOS right=3 total=4 missed=1;\n"
      "2026-12-03T09:00:00Z test name=DOS right=6 total=8 missed=1,2;\n"
      "2026-12-02T09:00:00Z test name=DOS right=1 total=4 missed=1,2,3;\n"  // written late by a second program
      "2026-12-04T09:00:00Z test name=NETWORK right=2 total=2 missed=-;\n");
  const LearnerProgress p = TallyProgress(record, course);
  ASSERT_EQ(p.tests.size(), 4u);
  const TestProgress& dos = p.tests[1];
  EXPECT_EQ(dos.taken, 3);
  EXPECT_EQ(dos.last.time, "2026-12-03T09:00:00Z");
  EXPECT_EQ(dos.best.time, "2026-12-01T09:00:00Z");
  EXPECT_EQ(dos.best.right, 3);
  EXPECT_EQ(p.tests[3].name, "NETWORK") << "a test this version does not know is kept";
  EXPECT_EQ(p.tests[0].taken, 0);
}

TEST(ProgressCommand, ReportsTheLearnersFiguresTestsAndResumePlace) {
  ClassFixture c;
  const Outcome r = Progress(c.Folder("anna"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, R"(VX TUTOR progress

                                 Pages read                 Topics Right first
Hardware                         ████████████████     9/9      3/3         1/2
  Hardware Information           ████████████████     5/5      2/2         1/1
  Hard Disk Drives               ████████████████     4/4      1/1         0/1
  Printers                       ░░░░░░░░░░░░░░░░       -        -           -
  Monitors/Video                 ░░░░░░░░░░░░░░░░       -        -           -

DOS                              ░░░░░░░░░░░░░░░░     0/5      0/2           -
  Disk Operating System          ░░░░░░░░░░░░░░░░     0/2      0/1           -
  Overview of DOS                ░░░░░░░░░░░░░░░░     0/3      0/1           -
  Internal Commands              ░░░░░░░░░░░░░░░░       -        -           -
  File Commands                  ░░░░░░░░░░░░░░░░       -        -           -
  Manipulating Directories       ░░░░░░░░░░░░░░░░       -        -           -
  Configuration Commands         ░░░░░░░░░░░░░░░░       -        -           -
  Other Commands                 ░░░░░░░░░░░░░░░░       -        -           -
  External Commands              ░░░░░░░░░░░░░░░░       -        -           -
  Basic External Commands        ░░░░░░░░░░░░░░░░       -        -           -
  Intermediate External Commands ░░░░░░░░░░░░░░░░       -        -           -
  Advanced External Commands     ░░░░░░░░░░░░░░░░       -        -           -

Software                         ░░░░░░░░░░░░░░░░     0/3      0/2           -
  Software Information           ░░░░░░░░░░░░░░░░     0/3      0/2           -

Right first: questions right at the first try, of those answered.

VX TEST       Last                      Best
Hardware       1/2  50%  2026-12-01      1/2  50%  2026-12-01
DOS            3/4  75%  2026-12-03      4/4 100%  2026-12-02
Software      not taken

Resume prior session opens:
  Hardware Information, Keyboard, page 2 of 2
Recorded: 19 events.
)");
  for (size_t start = 0, end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
    int cells = 0;
    for (size_t i = start; i < end; ++i) cells += (static_cast<unsigned char>(r.out[i]) & 0xC0) != 0x80;
    EXPECT_LE(cells, 80) << r.out.substr(start, end - start);
  }
}

TEST(ProgressCommand, SaysWhatItSkippedAndThatNothingWasDone) {
  ClassFixture c;
  const Outcome ben = Progress(c.Folder("ben"));
  EXPECT_EQ(ben.status, 0);
  EXPECT_NE(ben.out.find("DOS                              █████████░░░░░░░     3/5      1/2         0/1\n"),
            std::string::npos)
      << ben.out;
  EXPECT_NE(ben.out.find("Software       0/3   0%  2026-12-02      0/3   0%  2026-12-02\n"), std::string::npos);
  EXPECT_NE(ben.out.find("Recorded: 9 events, 1 damaged line skipped, 1 about pages this course no longer has.\n"),
            std::string::npos)
      << ben.out;

  const Outcome carl = Progress(c.Folder("carl"));
  EXPECT_EQ(carl.status, 0);
  EXPECT_NE(carl.out.find("Hardware                         ░░░░░░░░░░░░░░░░     0/9      0/3           -\n"),
            std::string::npos);
  EXPECT_NE(carl.out.find("Hardware      not taken\n"), std::string::npos);
  EXPECT_NE(carl.out.find("Resume prior session: nothing saved to resume.\nNothing recorded yet.\n"),
            std::string::npos);
}

TEST(ProgressCommand, WithoutACourseIndexThereIsNothingToCount) {
  TempDir dir;
  dir.SetPath(dir.Dir("empty"));
  const Outcome r = Progress(dir.root());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("VXTUTOR.NDX was not found"), std::string::npos);
}

TEST(ProgressCommand, ResetKeepsTheOldRecordUnderItsDate) {
  ClassFixture c;
  const std::string record = c.Folder("ben") + "/VXTUTOR.REC";
  ASSERT_EQ(::system(("touch -d 2026-12-05T12:00:00Z '" + record + "'").c_str()), 0);

  const Outcome no = Progress(c.Folder("ben"), {.reset = true}, "n\n");
  EXPECT_EQ(no.status, 0);
  EXPECT_NE(no.out.find("[y/N]"), std::string::npos);
  EXPECT_EQ(TempDir::Read(record), ClassFixture::kBen) << "left as it was";
  EXPECT_EQ(Progress(c.Folder("ben"), {.reset = true}, "").status, 1) << "no answer is no";

  const Outcome yes = Progress(c.Folder("ben"), {.reset = true}, "y\n");
  EXPECT_EQ(yes.status, 0) << yes.err;
  EXPECT_FALSE(TempDir::Exists(record));
  EXPECT_EQ(TempDir::Read(c.Folder("ben") + "/VXTUTOR-2026-12-05.REC"), ClassFixture::kBen);

  // A second reset on a record of the same day keeps both.
  TempDir::Write(record, "# again\n");
  ASSERT_EQ(::system(("touch -d 2026-12-05T13:00:00Z '" + record + "'").c_str()), 0);
  EXPECT_EQ(Progress(c.Folder("ben"), {.reset = true, .yes = true}).status, 0);
  EXPECT_EQ(TempDir::Read(c.Folder("ben") + "/VXTUTOR-2026-12-05.REC"), ClassFixture::kBen);
  EXPECT_EQ(TempDir::Read(c.Folder("ben") + "/VXTUTOR-2026-12-05-2.REC"), "# again\n");

  const Outcome none = Progress(c.Folder("carl"), {.reset = true, .yes = true});
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("no record"), std::string::npos);
}

TEST(ReportCommand, OneRowPerLearnerFolder) {
  ClassFixture c;
  const Outcome r = Arguments({"--report", c.Folder("anna"), c.Folder("ben") + "/", c.Folder("carl"),
                           c.Folder("dora")});
  EXPECT_EQ(r.status, 1) << "a folder is missing";
  EXPECT_EQ(r.out,
            "Learner  Hardware              DOS                   Software              Best test scores\n"
            "         pages topics  right   pages topics  right   pages topics  right   Hardware  DOS    Software\n"
            "anna      100%    3/3    1/2      0%    0/2      -      0%    0/2      -   1/2       4/4    -\n"
            "ben         0%    0/3      -     60%    1/2    0/1      0%    0/2      -   -         -      0/3\n"
            "carl        0%    0/3      -      0%    0/2      -      0%    0/2      -   -         -      -\n"
            "dora     no such folder\n"
            "\n"
            "ben: 1 damaged line skipped, 1 event about pages this course no longer has.\n");

  // Each row is named after its folder, however the folder is written.
  const struct {
    std::string folder;
    std::string name;
  } names[] = {{c.Folder("ben") + "/", "ben"}, {c.Folder("ben") + "/.", "ben"}, {"/", "/"}};
  for (const auto& [folder, name] : names) {
    SCOPED_TRACE(folder);
    const Outcome one = Arguments({"--report", folder});
    ASSERT_GE(one.out.size(), 200u) << one.err;
    EXPECT_EQ(one.out.substr(one.out.find('\n', one.out.find('\n') + 1) + 1, name.size() + 1), name + " ");
  }
}

// A teacher's folders often hold the records alone; the installed course
// counts them, as it does for the tutor started anywhere.
TEST(ReportCommand, AFolderWithoutAnIndexIsCountedAgainstTheInstalledCourse) {
  ClassFixture c;
  c.dir.SetPath(c.dir.Dir("empty-path"));
  const std::string eve = c.dir.Dir("eve");
  TempDir::Write(eve + "/VXTUTOR.REC", ClassFixture::kAnna);
  const std::string row =
      "eve       100%    3/3    1/2      0%    0/2      -      0%    0/2      -   1/2       4/4    -\n";

  std::ostringstream out, err;
  const ReportOptions installed{.folders = {eve}, .html_file = "", .course_folder = c.Folder("carl")};
  EXPECT_EQ(RunReportCommand(installed, out, err), 0) << err.str();
  EXPECT_NE(out.str().find(row), std::string::npos) << out.str();

  std::ostringstream none_out, none_err;
  const ReportOptions none{.folders = {eve}, .html_file = "", .course_folder = ""};
  EXPECT_EQ(RunReportCommand(none, none_out, none_err), 1) << "no installed course either";
  EXPECT_NE(none_out.str().find("eve      no course index (VXTUTOR.NDX) found\n"), std::string::npos)
      << none_out.str();
}

// Read on trust, a cut or foreign index shows every page the learner read as
// one the course no longer has, and the figures as "-" with status 0.
TEST(ReportCommand, ADamagedCourseIndexIsSaidSo) {
  const std::string whole = ClassFixture::Index();
  const std::pair<const char*, std::string> indexes[] = {
      {"empty", ""},
      {"cut", whole.substr(0, whole.size() / 2)},
      {"not numbers", "\x7f" "ELF\x02\x01 garbage\n"},
  };
  for (const auto& [what, index] : indexes) {
    SCOPED_TRACE(what);
    ClassFixture c;
    c.dir.SetPath(c.dir.Dir("empty-path"));
    TempDir::Write(c.Folder("anna") + "/VXTUTOR.NDX", index);
    const Outcome r = Arguments({"--report", c.Folder("anna")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("anna     the course index (VXTUTOR.NDX) is damaged\n"), std::string::npos) << r.out;
    const Outcome own = Progress(c.Folder("anna"));
    EXPECT_EQ(own.status, 1);
    EXPECT_EQ(own.out, "");
    EXPECT_NE(own.err.find("VXTUTOR.NDX is damaged"), std::string::npos) << own.err;
  }
}

TEST(ReportCommand, TheHtmlPageNamesLearnersAsTextAndAFailedWriteIsAnError) {
  LearnerRow row;
  row.name = "<b>ed & \"co\"";
  row.problem = "no such folder";
  const std::string page = FormatClassHtml({row}, "x");
  EXPECT_NE(page.find("&lt;b&gt;ed &amp; &quot;co&quot;"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);

  LearnerRow damaged;
  damaged.name = "a&b";
  damaged.progress.damaged_lines = 2;
  EXPECT_NE(FormatClassHtml({damaged}, "x").find("<p class=\"skipped\">a&amp;b: 2 damaged lines skipped.</p>"),
            std::string::npos);

  ClassFixture c;
  const Outcome r = Arguments({"--report", c.Folder("carl"), "--html", c.Folder("none") + "/class.html"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("class.html could not be written: No such file or directory.\n"), std::string::npos) << r.err;
}

TEST(ProgressArguments, UsageErrors) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--report"}, {"--progress", "--report", "x"}, {"--frobnicate"}, {"--progress", "extra"},
           {"-C"}, {"--report", "x", "--html"}, {"--progress", "--yes"}, {"--progress", "--html", "x"},
           {"--report", "x", "--reset"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Outcome r = Arguments(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: vxtutor"), std::string::npos);
  }
}

TEST(ProgressArguments, WhichCommandLinesAreProgressCommands) {
  const struct Case {
    std::vector<std::string> args;
    bool progress;
  } cases[] = {
      {{}, false}, {{"-C", "x"}, false}, {{"--progress"}, true}, {{"-C", "x", "--report", "a", "b"}, true},
      {{"--progress", "--help"}, false}, {{"--version", "--report", "a"}, false},
      {{"--bogus", "--progress"}, false},  // the tutor's own start tells the error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(IsProgressCommandLine(c.args), c.progress);
  }
}

TEST(ProgressArguments, MinusCNamesTheLearnerFolder) {
  ClassFixture c;
  const Outcome r = Arguments({"-C", c.Folder("anna"), "--progress"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Recorded: 19 events."), std::string::npos);
}

// ---------------------------------------------------------------- what stands in the record's place

// A link, a FIFO, a folder as a learner's VXTUTOR.REC: that learner's row
// says so, the other rows stand, the status is 1; --progress says so and
// ends. Nothing blocks on the FIFO, which has no writer.
TEST(ReportCommand, ARecordThatIsNotARegularFileIsToldInItsRowAndTheRestGoesOn) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* told;
  } cases[] = {
      {"link", [](const std::string& r) { ASSERT_EQ(::symlink("/dev/zero", r.c_str()), 0); },
       "is a symbolic link, not a record"},
      {"FIFO", [](const std::string& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }, "is a FIFO, not a record"},
      {"directory", [](const std::string& r) { std::filesystem::create_directory(r); },
       "is a directory, not a record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClassFixture f;
    c.make(f.Folder("carl") + "/VXTUTOR.REC");
    const Outcome r = Arguments({"--report", f.Folder("anna"), f.Folder("carl"), f.Folder("ben")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\ncarl     VXTUTOR.REC " + std::string(c.told) + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nanna      100%"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nben         0%"), std::string::npos) << r.out;
    const Outcome own = Progress(f.Folder("carl"));
    EXPECT_EQ(own.status, 1);
    EXPECT_EQ(own.out, "");
    EXPECT_NE(own.err.find("VXTUTOR.REC " + std::string(c.told) + ".\n"), std::string::npos) << own.err;
    const Outcome reset = Progress(f.Folder("carl"), {.reset = true, .yes = true});
    EXPECT_EQ(reset.status, 1) << "not renamed as if it were a record";
    EXPECT_NE(reset.err.find(c.told), std::string::npos) << reset.err;
  }
}

// ---------------------------------------------------------------- names shown to a terminal

TEST(ReportCommand, ControlCharactersInNamesAreShownNotObeyed) {
  ClassFixture c;
  // A folder whose name clears the screen and forges a row of its own.
  const std::string evil = c.dir.Dir("x\x1b[2J\nanna      100%");
  TempDir::Write(evil + "/VXTUTOR.REC", ClassFixture::kAnna);
  TempDir::Write(evil + "/VXTUTOR.NDX", ClassFixture::Index());
  const Outcome r = Arguments({"--report", evil, c.Folder("ben")});
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_NE(r.out.find("\nx\\x1b[2J\\nanna      100%   100%"), std::string::npos) << r.out;
  int lines = 0;
  for (char ch : r.out) lines += ch == '\n';
  EXPECT_EQ(lines, 2 + 2 + 2) << "two headings, two rows, a blank and ben's note";

  // A test name from the record, in the learner's own report.
  TempDir::Write(c.Folder("carl") + "/VXTUTOR.REC",
                 "2026-12-01T09:00:00Z test name=\x1b]0;owned\x07 right=1 total=2 missed=2;\n");
  const Outcome own = Progress(c.Folder("carl"));
  EXPECT_EQ(own.out.find('\x1b'), std::string::npos);
  EXPECT_NE(own.out.find("\n\\x1b]0;owned\\x07   1/2  50%"), std::string::npos) << own.out;
}

TEST(LearnerReport, BarsAreAsciiWhereTheTerminalDoesNotReadUtf8) {
  ClassFixture c;
  const Outcome r = Progress(c.Folder("ben"), {.glyphs = BarGlyphs::kAscii});
  EXPECT_NE(r.out.find("DOS                              #########.......     3/5      1/2         0/1\n"),
            std::string::npos)
      << r.out;
  const struct {
    const char* locale;
    Glyphs glyphs;
  } locales[] = {{"C", Glyphs::kAscii}, {"POSIX", Glyphs::kAscii}, {"C.UTF-8", Glyphs::kUnicode}};
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  for (const auto& l : locales) {
    SCOPED_TRACE(l.locale);
    ::setenv("LC_ALL", l.locale, 1);
    EXPECT_EQ(GlyphsOfLocale(), l.glyphs);
  }
  if (old)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

// ---------------------------------------------------------------- learners' names

TEST(LearnerNames, TheShortestTrailingPartThatTellsThemApart) {
  const struct Case {
    std::vector<LearnerPath> paths;
    std::vector<std::string> names;
  } cases[] = {
      {{{"/c/class/anna"}, {"/c/class/ben/"}, {"/c/class/carl/."}}, {"anna", "ben", "carl"}},
      {{{"/home/alice/.local/state/vxtutor"}, {"/home/bob/.local/state/vxtutor"}}, {"alice", "bob"}},
      {{{"/home/alice/.local/state/vxtutor"}}, {"alice"}},
      {{{"/srv/alice/state/vxtutor"}, {"/srv/bob/state/vxtutor"}}, {"alice", "bob"}},
      {{{"/s/class1/anna"}, {"/s/class2/anna"}, {"/s/class2/ben"}}, {"class1/anna", "class2/anna", "ben"}},
      {{{"/r/carl.REC", true}, {"/c/dora/VXTUTOR.REC", true}, {"/r/eve.rec", true}, {"/r/notes.txt", true}},
       {"carl", "dora", "eve", "notes.txt"}},
      {{{"/c/anna"}, {"/r/anna.REC", true}}, {"c/anna", "r/anna"}},
      {{{"/home/anna/.local/state/vxtutor"}, {"/class/anna"}}, {"home/anna", "class/anna"}},
      {{{"/"}}, {"/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    EXPECT_EQ(LearnerNames(c.paths), c.names);
  }
}

// The learners' own folders, as a teacher with access to /home reports them.
TEST(ReportCommand, LearnersInTheirHomeFoldersAreNamedApart) {
  ClassFixture c;
  c.dir.SetPath(c.dir.Dir("empty-path"));
  std::vector<std::string> args = {"--report"};
  for (const char* learner : {"alice", "bob"}) {
    const std::string folder = c.dir.Dir(std::string("home/") + learner + "/.local/state/vxtutor");
    TempDir::Write(folder + "/VXTUTOR.REC", ClassFixture::kAnna);
    TempDir::Write(folder + "/VXTUTOR.NDX", ClassFixture::Index());
    args.push_back(folder);
  }
  const Outcome r = Arguments(args);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\nalice     100%"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nbob       100%"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------- record files, missing and closed folders

TEST(ReportCommand, ARecordFileIsALearnerCountedAgainstTheInstalledCourse) {
  ClassFixture c;
  c.dir.SetPath(c.dir.Dir("empty-path"));
  const std::string records = c.dir.Dir("records");
  TempDir::Write(records + "/alice.REC", ClassFixture::kAnna);
  TempDir::Write(records + "/bert.REC", ClassFixture::kBen);
  std::ostringstream out, err;
  const ReportOptions options{.folders = {records + "/alice.REC", records + "/bert.REC",
                                          c.Folder("ben") + "/VXTUTOR.REC", records + "/gone.REC"},
                              .html_file = "",
                              .course_folder = c.Folder("carl")};
  EXPECT_EQ(RunReportCommand(options, out, err), 1) << "one record is missing";
  EXPECT_NE(out.str().find("\nalice     100%    3/3    1/2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\nbert        0%    0/3      -     60%"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\nben         0%    0/3      -     60%"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\ngone     no such record\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("bert: 1 damaged line skipped, 1 event about pages this course no longer has."),
            std::string::npos)
      << out.str();
}

// Run as another user when the test runs as root (root may search any folder).
Outcome AsUnprivileged(const std::vector<std::string>& args) {
  if (::geteuid() != 0) return Arguments(args);
  int pipe_fds[2];
  EXPECT_EQ(::pipe(pipe_fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe_fds[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
    const Outcome r = Arguments(args);
    const std::string text = std::to_string(r.status) + "\n" + r.out;
    (void)!::write(pipe_fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string text;
  char block[4096];
  for (ssize_t n; (n = ::read(pipe_fds[0], block, sizeof block)) > 0;) text.append(block, static_cast<size_t>(n));
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Outcome r;
  const size_t end = text.find('\n');
  r.status = std::atoi(text.substr(0, end).c_str());
  r.out = end == std::string::npos ? "" : text.substr(end + 1);
  return r;
}

TEST(ReportCommand, AFolderThatMayNotBeReadIsNotAMissingOne) {
  ClassFixture c;
  c.dir.SetPath(c.dir.Dir("empty-path"));
  std::filesystem::permissions(c.dir.root(), std::filesystem::perms::all);
  for (const char* name : {"anna", "ben"})
    std::filesystem::permissions(c.Folder(name), std::filesystem::perms::all);
  for (const char* file : {"/anna/VXTUTOR.REC", "/anna/VXTUTOR.NDX", "/ben/VXTUTOR.REC", "/ben/VXTUTOR.NDX"})
    std::filesystem::permissions(c.dir.root() + file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
  std::filesystem::permissions(c.Folder("ben"), std::filesystem::perms::owner_all);  // closed to others
  const Outcome r = AsUnprivileged({"--report", c.Folder("anna"), c.Folder("ben"), c.Folder("dora")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\nanna      100%"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nben      permission denied\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\ndora     no such folder\n"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------- the course read once

TEST(CourseLookup, EachIndexIsReadOnceHoweverManyFoldersCountAgainstIt) {
  ClassFixture c;
  c.dir.SetPath(c.dir.Dir("empty-path"));
  CourseLookup courses(c.Folder("carl"));
  const CourseMap* installed = nullptr;
  for (int n = 0; n < 50; ++n) {
    const CourseIndex found = courses.ForFolder(c.dir.Dir("class/l" + std::to_string(n)));
    ASSERT_EQ(found.load, IndexLoad::kFound);
    if (installed == nullptr) installed = found.course;
    EXPECT_EQ(found.course, installed) << "shared";
  }
  EXPECT_EQ(courses.decoded(), 1);
  const CourseIndex own = courses.ForFolder(c.Folder("anna"));
  EXPECT_EQ(own.load, IndexLoad::kFound);
  EXPECT_NE(own.course, installed) << "a folder's own index comes first";
  EXPECT_EQ(courses.ForFolder(c.Folder("anna")).course, own.course);
  EXPECT_EQ(courses.decoded(), 2);
}

// ---------------------------------------------------------------- the record beside the session file

// A course folder along PATH holds the session file: the record the tutor
// writes, and --progress reads, is beside it, not in the current folder.
TEST(ProgressCommand, TheRecordIsTheOneBesideTheSessionFileFoundAlongPath) {
  ClassFixture c;
  const std::string course = c.Folder("anna");  // index, session and record
  c.dir.SetPath(course);
  const std::string here = c.dir.Dir("elsewhere");
  TempDir::Write(here + "/VXTUTOR.REC", ClassFixture::kBen);  // not the tutor's record
  TempDir::Write(here + "/VXTUTOR.NDX", ClassFixture::Index());
  const Outcome r = Progress(here);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Recorded: 19 events."), std::string::npos) << r.out;
}

// ---------------------------------------------------------------- many test names

TEST(TallyProgress, ManyTestNamesAreCountedInBoundedRoom) {
  const CourseMap course(FixtureTables());
  ProgressTally tally(course);
  RecordEvent e;
  e.kind = RecordEventKind::kTest;
  e.time = "2026-12-01T09:00:00Z";
  e.right = 1;
  e.total = 2;
  for (int n = 0; n < 200000; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "T%d", n % 150000);
    e.test = name;
    tally.Event(e);
  }
  const LearnerProgress p = tally.Result();
  ASSERT_EQ(p.tests.size(), 3 + kMaxOtherTests);
  EXPECT_EQ(p.tests[3].name, "T0");
  EXPECT_EQ(p.tests[3].taken, 2) << "T0 came twice";
  EXPECT_EQ(p.unlisted_results, 200000 - 2 * static_cast<int>(kMaxOtherTests));
  EXPECT_NE(FormatLearnerReport(p, "").find("\n199800 results of further tests not listed.\n"), std::string::npos);
}

}  // namespace
}  // namespace vx::progress
