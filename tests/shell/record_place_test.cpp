// Where the tutor keeps the learner's record: beside the session file it
// found or made, and nowhere when it has none.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "console/key_codes.h"
#include "files/data_file.h"
#include "shell/main_sequence.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tests/support/hermetic_home.h"

namespace vx {
namespace {

using testing::TempDir;

struct RecordPlace : ::testing::Test {
  testing::HermeticHome home;
  TempDir dir;
  testing::HeadlessTutor h;

  // The fixture course in `folder`.
  void CopyCourse(const std::string& folder) {
    for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"})
      std::filesystem::copy_file(std::string(VX_BINARY_DIR) + "/fixtures/course/" + name, folder + "/" + name);
  }
  void RunAndQuit() {
    h.platform.PushKeys({key::kEnter, key::kEnter, key::kF10, 'Y'});
    EXPECT_THROW(RunTutor(h.tutor), HeadlessExit);
  }
  ~RecordPlace() override { SetFileFaultHookForTesting(nullptr); }
};

TEST_F(RecordPlace, BesideTheSessionFileFoundAlongPath) {
  const std::string course = dir.Dir("course");
  CopyCourse(course);
  TempDir::Write(course + "/VXTUTOR.DEF", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 0 ");
  dir.SetPath(course);
  RunAndQuit();
  EXPECT_EQ(h.tutor.record.path(), course + "/VXTUTOR.REC");
  EXPECT_EQ(h.tutor.record.PathForChild(), course + "/VXTUTOR.REC") << "what VX TEST is told";
}

TEST_F(RecordPlace, InTheCurrentFolderWhereTheSessionFileIsMade) {
  const std::string course = dir.Dir("course");
  CopyCourse(course);
  dir.SetPath(course);  // the course along PATH, no session file there
  RunAndQuit();
  EXPECT_TRUE(TempDir::Exists(dir.root() + "/VXTUTOR.DEF"));
  EXPECT_EQ(h.tutor.record.path(), "VXTUTOR.REC");
}

TEST_F(RecordPlace, NoneWithoutASessionFile) {
  CopyCourse(dir.root());
  // The session file can be neither opened nor made.
  SetFileFaultHookForTesting([](std::string_view operation, const std::string& path) {
    return operation == "open" && path.find("VXTUTOR.DEF") != std::string::npos ? EACCES : 0;
  });
  h.platform.PushKeys({key::kEnter});  // the notice that the session cannot be saved
  RunAndQuit();
  ASSERT_TRUE(h.tutor.files.session_file_disabled);
  EXPECT_EQ(h.tutor.record.path(), "");
  h.tutor.record.TopicOpened(1, 2);
  EXPECT_FALSE(TempDir::Exists(dir.root() + "/VXTUTOR.REC"));
  EXPECT_EQ(h.tutor.record.PathForChild(), "") << "VX TEST records nothing either";
  EXPECT_NE(h.tutor.record.TakeFailureNote().find("was not kept"), std::string::npos);
}

}  // namespace
}  // namespace vx
