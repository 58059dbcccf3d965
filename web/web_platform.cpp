#include "web/web_platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <filesystem>

#include "console/console.h"
#include "console/cp437.h"
#include "vxtest/vxtest_entry.h"

// The page's side of each operation lives in site/*.js as Module.vx* hooks.
// A wait returns to the browser's event loop until its promise settles.
EM_ASYNC_JS(int, vx_web_wait_key, (int timeout_ms), { return await Module.vxWaitKey(timeout_ms); });
EM_ASYNC_JS(void, vx_web_sleep, (int ms), { await Module.vxSleep(ms); });
EM_JS(void, vx_web_present,
      (const uint8_t* cells, int visible, int row, int column, int start_line, int end_line, int border), {
        Module.vxPresent(HEAPU8.subarray(cells, cells + 4000), visible, row, column, start_line, end_line, border);
      });
EM_JS(double, vx_web_time_of_day_ms, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 + now.getMilliseconds();
});
EM_JS(void, vx_web_bell, (), { Module.vxBell(); });
EM_JS(void, vx_web_notice, (const char* text), { Module.vxNotice(UTF8ToString(text)); });
// The end: the page shows it and this call never returns, so the program
// stays where it ended (no exit unwinding through the browser's event loop).
EM_ASYNC_JS(void, vx_web_end, (int status), {
  Module.vxEnded(status);
  await new Promise(() => {});
});

namespace vx {

void WebPlatform::Present(const TextScreen& screen, const CursorState& cursor, int border) {
  shown_ = screen;
  cursor_ = cursor;
  border_ = border;
  vx_web_present(screen.bytes(), cursor.visible ? 1 : 0, cursor.row, cursor.column, cursor.start_line,
                 cursor.end_line, border);
}

int WebPlatform::NextKey(int timeout_ms) { return vx_web_wait_key(timeout_ms); }

void WebPlatform::Sleep(int ms) {
  if (ms > 0) vx_web_sleep(ms);
}

int64_t WebPlatform::MonotonicMs() { return static_cast<int64_t>(emscripten_get_now()); }

int64_t WebPlatform::TimeOfDayMs() { return static_cast<int64_t>(vx_web_time_of_day_ms()); }

void WebPlatform::Bell() { vx_web_bell(); }

int WebPlatform::RunChild(const std::string& program, const std::vector<std::string>& args) {
  // Only VX TEST is in the module; the tutor found it as a file on the search
  // path (the page puts a stand-in there), so any other name cannot start.
  if (std::filesystem::path(program).filename() != kInPageTestProgram) return -1;
  const TextScreen tutor_screen = shown_;
  const CursorState tutor_cursor = cursor_;
  const int tutor_border = border_;
  // The child gets a screen of its own, as a program started on a PC does,
  // and the tutor's picture comes back when it ends.
  Console child(*this);
  std::string failure_note;
  const int status = vxtest::RunTestProgramInFolder(child, args, &failure_note);
  if (!failure_note.empty()) ShowPageNotice(failure_note);
  Present(tutor_screen, tutor_cursor, tutor_border);
  return status;
}

void WebPlatform::Exit(int status) {
  if (!exit_message_.empty()) ShowPageNotice(Cp437ToUtf8(exit_message_));
  if (!exit_warning_.empty()) ShowPageNotice(exit_warning_);
  vx_web_end(status);
  std::abort();  // vx_web_end does not return
}

void ShowPageNotice(const std::string& utf8) { vx_web_notice(utf8.c_str()); }

}  // namespace vx

// The Unicode character of each code page 437 byte, one after the other, for
// the page's drawing and its key map (the string stays for the run).
extern "C" const char* vx_web_glyphs() {
  static const std::string table = [] {
    std::string bytes(256, '\0');
    for (int b = 0; b < 256; ++b) bytes[b] = static_cast<char>(b);
    return vx::Cp437ToUtf8(bytes);
  }();
  return table.c_str();
}
