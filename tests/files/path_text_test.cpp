#include "files/path_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Names the tutor meets (its own folder with the install's relative parts,
// session files found along PATH) and the corners of each rule.
const std::vector<std::string> kPaths = {
    "", ".", "..", "/", "//", "///", "a", "a/", "a//", "/a", "//a", "/a/", "a/b", "a//b/", "./a", "a/.", "a/./",
    "a/..", "a/../", "a/../..", "../a", "../a/..", "../..", "/..", "/../a", "/a/../..", "a/b/../c", "a/b/../../..",
    ".a/..b/...", "/usr/bin/../share/vxtutor", "/opt/vx/bin/../../share/vxtutor/course/", "VXTUTOR.DEF",
    "/course/VXTUTOR.DEF", "./VXTUTOR.DEF", "bin//VXTUTOR.DEF", "/x/y//", "a/./b/./", "./.././",
};

// Every path of up to `length` characters from "a./", each checked.
std::vector<std::string> AllShortPaths(size_t length) {
  std::vector<std::string> paths = {""};
  for (size_t begin = 0, n = 0; n < length; ++n) {
    const size_t end = paths.size();
    for (size_t i = begin; i < end; ++i)
      for (const char c : {'a', '.', '/'}) paths.push_back(paths[i] + c);
    begin = end;
  }
  return paths;
}

TEST(PathTextTest, NormalFormIsTheFilesystemLibrarys) {
  std::vector<std::string> paths = kPaths;
  for (const std::string& p : AllShortPaths(7)) paths.push_back(p);
  for (const std::string& p : paths)
    EXPECT_EQ(LexicallyNormal(p), fs::path(p).lexically_normal().string()) << "path \"" << p << "\"";
}

TEST(PathTextTest, ParentAndJoinAreTheFilesystemLibrarys) {
  std::vector<std::string> paths = kPaths;
  for (const std::string& p : AllShortPaths(6)) paths.push_back(p);
  for (const std::string& p : paths) {
    EXPECT_EQ(ParentFolder(p), fs::path(p).parent_path().string()) << "path \"" << p << "\"";
    for (const char* name : {"VXTUTOR.REC", "../share", "/abs", ""})
      EXPECT_EQ(JoinPath(p, name), (fs::path(p) / name).string()) << "\"" << p << "\" / \"" << name << "\"";
  }
}

TEST(PathTextTest, CurrentFolderAndLinks) {
  EXPECT_EQ(CurrentFolderName(), fs::current_path().string());
  EXPECT_EQ(ReadLinkText("/proc/self/exe"), fs::read_symlink("/proc/self/exe").string());
  EXPECT_EQ(ReadLinkText("/nonexistent/link"), "");
  EXPECT_EQ(ReadLinkText("/"), "");  // a folder, not a link
}

}  // namespace
}  // namespace vx
