// The whole page renderer on a lesson file made of any bytes (through the
// file, as the tutor reads it): the page drawn in full and as the base of a
// continuation, a question field answered and left.
#include "fuzz/fuzz_support.h"
#include "lesson/page_renderer.h"
#include "shell/tutor_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const auto path = fuzz::WorkDir() / "VXTUTOR.TXT";
  fuzz::WriteFile(path, fuzz::Bytes(data, size));
  for (const RenderMode mode : {RenderMode::kFull, RenderMode::kBase}) {
    fuzz::FuzzTutor h;
    if (!h.tutor.files.lesson.Open(path.string())) std::abort();
    h.tutor.files.lesson_path = path.string();
    h.tutor.topic.topic_pages = 1;
    fuzz::PushAnswerKeys(h.platform);
    const int16_t limit = mode == RenderMode::kFull ? kFullScreenLimit : kResumeBaseLimit;
    fuzz::RunScripted([&] { RenderPage(TopicOf(h.tutor), 0, 1, limit, mode); });
    // The read stays inside the file, whatever it held.
    if (h.tutor.files.lesson.Tell() > static_cast<int32_t>(size)) std::abort();
  }
  return 0;
}
