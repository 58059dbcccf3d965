#pragma once
// A fresh directory for one test, made current; the old current directory
// and PATH come back (and the directory goes) when it ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace vx::testing {

class TempDir {
 public:
  TempDir() : old_cwd_(std::filesystem::current_path()) {
    const char* path = std::getenv("PATH");
    had_path_ = path != nullptr;
    if (path) old_path_ = path;
    char name[] = "/tmp/vx_shell_XXXXXX";
    root_ = ::mkdtemp(name);
    std::filesystem::current_path(root_);
  }
  ~TempDir() {
    std::filesystem::current_path(old_cwd_);
    if (had_path_)
      ::setenv("PATH", old_path_.c_str(), 1);
    else
      ::unsetenv("PATH");
    std::error_code ignored;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& root() const { return root_; }

  // A subdirectory (made when missing), as a full name.
  std::string Dir(const std::string& name) const {
    const std::string path = root_ + "/" + name;
    std::filesystem::create_directories(path);
    return path;
  }
  void SetPath(const std::string& value) const { ::setenv("PATH", value.c_str(), 1); }

  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

 private:
  std::filesystem::path old_cwd_;
  std::string old_path_;
  bool had_path_ = false;
  std::string root_;
};

}  // namespace vx::testing
