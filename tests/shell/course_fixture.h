#pragma once
// A tiny lesson and index pair: two opening screens of 21 lines behind a
// few bytes of other text, and an index whose values show where they came from.
#include <string>

#include "tests/shell/temp_dir.h"

namespace vx::testing {

struct CourseFixture {
  std::string lesson;
  int screen1 = 0;  // stored offset of each screen
  int screen2 = 0;

  static std::string ScreenLine(int screen, int line) {
    return "Screen " + std::to_string(screen) + " line " + std::to_string(line);
  }

  CourseFixture() {
    // Long enough that every offset of the index lies inside the file.
    lesson = "#lesson pages would be here" + std::string(5300, '.') + "\r\n";
    screen1 = static_cast<int>(lesson.size());
    for (int line = 1; line <= 21; ++line) lesson += ScreenLine(1, line) + "\r\n";
    screen2 = static_cast<int>(lesson.size());
    for (int line = 1; line <= 21; ++line) lesson += ScreenLine(2, line) + "\r\n";
  }

  // Index values: topic offsets 100 + i, page counts i % 9, glossary 5000 + i,
  // then the screens (the first one past its start).
  std::string Index() const {
    std::string text;
    for (int i = 0; i < 324; ++i) text += std::to_string(100 + i) + "\r\n";
    for (int i = 0; i < 324; ++i) text += std::to_string(i % 9) + "\r\n";
    for (int i = 0; i < 266; ++i) text += std::to_string(5000 + i) + "\r\n";
    text += std::to_string(screen1 + 1) + "\r\n" + std::to_string(screen2) + "\r\n";
    return text;
  }

  void WriteTo(const std::string& dir) const {
    TempDir::Write(dir + "/VXTUTOR.TXT", lesson);
    TempDir::Write(dir + "/VXTUTOR.NDX", Index());
  }
};

}  // namespace vx::testing
