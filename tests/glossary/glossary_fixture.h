#pragma once
// A tutor whose lesson file holds one definition record per glossary term,
// for driving the glossary in tests. By default record i reads "TERM i".
#include <functional>
#include <string>
#include <vector>

#include "tests/lesson/lesson_fixture.h"
#include "tests/support/headless_tutor.h"

namespace vx::testing {

inline std::vector<std::string> NumberedDefinitions() {
  std::vector<std::string> records;
  for (int i = 0; i < kGlossaryTermCount; ++i) records.push_back("xxTERM " + std::to_string(i) + "\n\xEB");
  return records;
}

struct GlossaryTutor {
  explicit GlossaryTutor(const std::vector<std::string>& records = NumberedDefinitions())
      : lesson(records) {
    lesson.Install(h.tutor, 0, 0);
    for (int i = 0; i < kGlossaryTermCount; ++i)
      h.tutor.files.tables.glossary_offsets[i] = lesson.offset(i < static_cast<int>(records.size()) ? i : 0);
  }
  HeadlessTutor h;
  LessonFixture lesson;
};

// Every cell different in character and attribute, so that a restore that
// misses or shifts one cell shows.
inline void FillPattern(Console& con) {
  uint8_t* bytes = con.screen().mutable_bytes();
  for (int cell = 0; cell < kScreenBytes / 2; ++cell) {
    bytes[2 * cell] = static_cast<uint8_t>(cell % 251 + 1);
    bytes[2 * cell + 1] = static_cast<uint8_t>(cell * 7 % 256);
  }
}

// Rows [from, to] of the grid as raw bytes.
inline std::string RowBytes(const TextScreen& screen, int from, int to) {
  return std::string(reinterpret_cast<const char*>(screen.bytes()) + Offset(from, 0),
                     static_cast<size_t>((to - from + 1) * 160));
}

}  // namespace vx::testing
