// The page decoder on any bytes in memory, in full and base rendering: the
// rows are drawn into a grid, the read stays inside the bytes, and vxlesson's
// page reader (which the checks and unpack use) takes the same page from them.
#include "files/memory_source.h"
#include "formats/page_decoder.h"
#include "fuzz/fuzz_support.h"
#include "lesson/page_renderer.h"
#include "tools/vxlesson/page_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vx;
  const std::string bytes = fuzz::Bytes(data, size);
  for (const RenderMode mode : {RenderMode::kFull, RenderMode::kBase}) {
    const int16_t limit = mode == RenderMode::kFull ? kFullScreenLimit : kResumeBaseLimit;
    MemorySource in(bytes);
    DecodedQuestion question;
    const DecodedPage page = DecodePage(in, limit, mode, ColorScheme{}, question);
    if (in.Tell() > static_cast<int32_t>(size)) std::abort();
    if (page.row_count > kRowTableSize || question.answer_count < 0 || question.answer_count > 15) std::abort();
    HeadlessPlatform platform;
    Console con(platform);
    DrawPageRows(con, page);

    const vxlesson::ReadPageResult read = vxlesson::ReadPage(bytes, 0, limit, mode == RenderMode::kBase);
    if (!read.header_ok) continue;
    if (read.end != in.Tell() || read.stop != page.stop) std::abort();
    if (read.type != vxlesson::PageType::kPlain && static_cast<int>(read.slots.size()) != question.answer_count)
      std::abort();
  }
  return 0;
}
