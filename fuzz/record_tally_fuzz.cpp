// Any bytes as a learner's record: read whole and in pieces of any size
// (the same lines either way), every event written back and read again the
// same, then counted against the fixture course and reported. The figures
// stay within the course, and the report shows no control character.
#include <cstdlib>

#include "files/learner_record.h"
#include "formats/index_file.h"
#include "fuzz/fuzz_support.h"
#include "progress/course_map.h"
#include "progress/learner_report.h"
#include "progress/progress_tally.h"

namespace {

using namespace vx;

const progress::CourseMap& FixtureCourse() {
  static const progress::CourseMap course = [] {
    TopicTables tables;
    DecodeIndex(fuzz::ReadFile(std::filesystem::path(VX_BINARY_DIR) / "fixtures" / "course" / "VXTUTOR.NDX"), tables);
    return progress::CourseMap(tables);
  }();
  return course;
}

void CheckFigures(const progress::Figures& f) {
  if (f.pages_read < 0 || f.pages_read > f.pages || f.topics_finished > f.topics || f.right_first > f.answered)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  const std::string bytes = fuzz::Bytes(data + 1, size - 1);
  const RecordContents whole = ParseLearnerRecord(bytes);

  RecordContents pieces;
  struct Keep : RecordVisitor {
    RecordContents* into = nullptr;
    void Event(const RecordEvent& e) override { into->events.push_back(e); }
    void Damaged() override { ++into->damaged_lines; }
  } keep;
  keep.into = &pieces;
  RecordLineReader lines(keep);
  for (size_t at = 0; at < bytes.size(); at += piece) lines.Feed(std::string_view(bytes).substr(at, piece));
  lines.Finish();
  if (pieces.events.size() != whole.events.size() || pieces.damaged_lines != whole.damaged_lines) std::abort();

  for (size_t i = 0; i < whole.events.size(); ++i) {
    const std::string line = FormatRecordEvent(whole.events[i]);
    if (FormatRecordEvent(pieces.events[i]) != line) std::abort();
    const RecordContents again = ParseLearnerRecord(line + "\n");
    if (again.events.size() != 1 || FormatRecordEvent(again.events[0]) != line) std::abort();
  }

  const progress::LearnerProgress p = progress::TallyProgress(whole, FixtureCourse());
  if (p.events != static_cast<long long>(whole.events.size()) || p.damaged_lines != whole.damaged_lines) std::abort();
  for (const progress::AreaProgress& area : p.areas) {
    CheckFigures(area.figures);
    for (const progress::MenuProgress& m : area.menus) CheckFigures(m.figures);
  }
  if (p.tests.size() > 3 + progress::kMaxOtherTests) std::abort();
  for (const std::string& report :
       {progress::FormatLearnerReport(p, ""), progress::FormatLearnerReport(p, "", progress::Glyphs::kAscii)})
    for (const char c : report)
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
  return 0;
}
