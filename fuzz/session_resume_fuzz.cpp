// A session record made of any bytes, decoded in memory against the sound
// fixture course; a record the decoder accepts is then saved as the session
// file, loaded and resumed, and its topic paged through.
#include "state/session_file.h"
#include "formats/session_record.h"
#include "fuzz/fuzz_support.h"
#include "lesson/topic_navigation.h"
#include "shell/data_files.h"
#include "shell/tutor_parts.h"
#include "menus/session_place.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  fuzz::InstallFixtureCourse();
  static const int32_t lesson_size =
      static_cast<int32_t>(fuzz::ReadFile(fuzz::WorkDir() / "VXTUTOR.TXT").size());
  const std::string bytes = fuzz::Bytes(data, size);
  SessionRecord record;
  if (!DecodeSession(bytes, lesson_size, &record)) return 0;
  if (record.has_topic && (record.current_page < 1 || record.current_page > record.topic_pages)) std::abort();

  fuzz::WriteFile(fuzz::WorkDir() / "VXTUTOR.DEF", bytes);
  const fuzz::InWorkDir here;
  fuzz::FuzzTutor h;
  if (!fuzz::RunScripted([&] { LoadDataFiles(h.tutor); })) std::abort();
  h.platform.PushKeys({key::kPgDn, key::kPgUp, key::kPgUp, key::kEsc});
  fuzz::RunScripted([&] {
    if (ResumeSession(h.tutor.files, h.tutor.menus, h.tutor.topic)) ReopenTopic(MenusOf(h.tutor));
  });
  return 0;
}
