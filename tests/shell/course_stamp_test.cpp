#include "shell/course_stamp.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

TEST(CourseStamp, ReadsWhatItWritesAndTheEarlierFormAndNothingElse) {
  const CourseStampText stamp{0x2dff90904814abdfull,
                              {{"VXTUTOR.TXT", 246523, 1798599491000000000LL, 1798599715993808051LL},
                               {"VXTEST.NDX", 28, 5, 1000000000LL}}};
  const std::string text = FormatCourseStamp(stamp);
  EXPECT_EQ(text,
            "vxtutor course 2dff90904814abdf\n"
            "VXTUTOR.TXT 246523 1798599491.000000000 1798599715.993808051\n"
            "VXTEST.NDX 28 0.000000005 1.000000000\n");
  CourseStampText read;
  ASSERT_TRUE(ParseCourseStamp(text, &read));
  EXPECT_EQ(read.hash, stamp.hash);
  EXPECT_EQ(read.files, stamp.files);
  ASSERT_TRUE(ParseCourseStamp("vxtutor course 2dff90904814abdf\n", &read));
  EXPECT_EQ(read.hash, 0x2dff90904814abdfull);
  EXPECT_TRUE(read.files.empty());
  for (const char* damaged : {"", "x", "vxtutor course 2dff90904814abdf", "vxtutor course 2DFF90904814ABDF\n",
                              "vxtutor course 2dff90904814abd\n", "vxtutor course 2dff90904814abdf\nVXTUTOR.TXT 1 2 3\n",
                              "vxtutor course 2dff90904814abdf\nVXTUTOR.TXT 1 2.000000000 3.000000000",
                              "vxtutor course 2dff90904814abdf\nVXTUTOR.TXT -1 2.000000000 3.000000000\n",
                              "vxtutor course 2dff90904814abdf\n 1 2.000000000 3.000000000\n"}) {
    EXPECT_FALSE(ParseCourseStamp(damaged, &read)) << damaged;
  }
}

// The hash is the one earlier stamps hold: the earlier version's value for
// this tiny course.
TEST(CourseStamp, TheHashIsTheOneEarlierStampsHold) {
  TempDir dir;
  for (const char* name : kCourseFiles) TempDir::Write(name, name);
  TempDir::Write("VXTUTOR.TXT", "lesson v1");
  CourseStampText now;
  ASSERT_TRUE(StampInstalledCourse(dir.root(), &now));
  EXPECT_EQ(FormatCourseStamp(now).substr(0, 32), "vxtutor course 214da49b850300d9\n");
  ASSERT_EQ(now.files.size(), 4u);
  EXPECT_EQ(now.files[0].name, "VXTUTOR.TXT");
  EXPECT_EQ(now.files[0].size, 9);
}

TEST(CourseStamp, TheTimesDecideAndTheBytesOnlyWhenTheyDiffer) {
  TempDir dir;
  for (const char* name : kCourseFiles) TempDir::Write(name, name);
  CourseStampText stamp;
  ASSERT_TRUE(StampInstalledCourse(dir.root(), &stamp));
  CourseStampText now;
  EXPECT_EQ(MatchCourseStamp(FormatCourseStamp(stamp), dir.root(), &now), StampMatch::kSameCourse);
  // Matching times are trusted without reading a byte: a stamp whose hash
  // is not the course's still matches.
  CourseStampText wrong_hash = stamp;
  wrong_hash.hash ^= 1;
  EXPECT_EQ(MatchCourseStamp(FormatCourseStamp(wrong_hash), dir.root(), &now), StampMatch::kSameCourse);
  // Other times: the hash decides.
  CourseStampText other_times = stamp;
  other_times.files[1].modified_ns += 1;
  EXPECT_EQ(MatchCourseStamp(FormatCourseStamp(other_times), dir.root(), &now), StampMatch::kSameCourseRestamp);
  EXPECT_EQ(now.files, stamp.files);
  other_times.hash ^= 1;
  EXPECT_EQ(MatchCourseStamp(FormatCourseStamp(other_times), dir.root(), &now), StampMatch::kOtherCourse);
  // A file more or less is another course too.
  ::unlink("VXTEST.NDX");
  EXPECT_EQ(MatchCourseStamp(FormatCourseStamp(stamp), dir.root(), &now), StampMatch::kOtherCourse);
  EXPECT_EQ(MatchCourseStamp("damaged", dir.root(), &now), StampMatch::kOtherCourse);
  EXPECT_EQ(MatchCourseStamp("", dir.root(), &now), StampMatch::kOtherCourse);
}

}  // namespace
}  // namespace vx
