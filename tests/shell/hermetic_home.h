#pragma once
// HOME and XDG_STATE_HOME pointed at folders of a test's own, and put back
// when it ends: no test reads or writes the real learner folder.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vx::testing {

class HermeticHome {
 public:
  explicit HermeticHome(const std::string& root)
      : home_(Saved("HOME")), state_(Saved("XDG_STATE_HOME")) {
    std::filesystem::create_directories(root + "/home");
    ::setenv("HOME", (root + "/home").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  }
  ~HermeticHome() {
    Restore("HOME", home_);
    Restore("XDG_STATE_HOME", state_);
  }
  HermeticHome(const HermeticHome&) = delete;
  HermeticHome& operator=(const HermeticHome&) = delete;

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> home_, state_;
};

}  // namespace vx::testing
