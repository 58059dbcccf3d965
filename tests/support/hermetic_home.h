#pragma once
// HOME and XDG_STATE_HOME pointed at a fresh folder for one test (or at
// home/ and state/ in a folder the test gives), so that nothing it runs reads
// or writes the real ~/.local/state/vxtutor; both come back when it ends.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx::testing {

class HermeticHome {
 public:
  HermeticHome() : owned_(true) {
    char name[] = "/tmp/vx_home_XXXXXX";
    root_ = ::mkdtemp(name);
    Point();
  }
  // In the test's own folder `root`, which the test removes.
  explicit HermeticHome(const std::string& root) : root_(root), owned_(false) { Point(); }
  ~HermeticHome() {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    std::error_code ignored;
    if (owned_) std::filesystem::remove_all(root_, ignored);
  }
  HermeticHome(const HermeticHome&) = delete;
  HermeticHome& operator=(const HermeticHome&) = delete;

 private:
  void Point() {
    Set("HOME", root_ + "/home");
    Set("XDG_STATE_HOME", root_ + "/state");
    std::filesystem::create_directories(root_ + "/home");
  }
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  std::string root_;
  bool owned_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vx::testing
