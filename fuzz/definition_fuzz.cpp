// A glossary definition made of any bytes, shown in the right pane; the
// lesson file's read position must come back exactly.
#include "fuzz/fuzz_support.h"
#include "glossary/definition_display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const auto path = fuzz::WorkDir() / "VXTUTOR.TXT";
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  fuzz::FuzzTutor h;
  if (!h.tutor.files.lesson.Open(path.string())) std::abort();
  h.tutor.files.lesson_path = path.string();
  // Term 0 at the start of the file, the last term one byte in.
  h.tutor.files.tables.glossary_offsets[kGlossaryTermCount - 1] = size > 0 ? 1 : 0;
  for (const int term : {0, kGlossaryTermCount - 1}) {
    const int32_t before = h.tutor.files.lesson.Tell();
    const bool returned = fuzz::RunScripted([&] { ShowDefinition(h.tutor, term); });
    if (returned && h.tutor.files.lesson.Tell() != before) std::abort();
  }
  return 0;
}
