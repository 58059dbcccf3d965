// frame_bytes: the bytes and writes the terminal backend sends for common
// actions, measured on the fixture course (not a timed test). The tutor runs
// on the headless platform; every frame it shows goes through the frame
// encoder for each terminal of the table, as the terminal backend sends it
// in one write. The least for a full repaint counts a blank as free where
// the clear already shows it: in any one background with back-colour erase
// (xterm, rxvt), only in the terminal's own without it (tmux).
//
//   frame_bytes COURSE_FOLDER
//
// COURSE_FOLDER holds VXTUTOR.TXT and VXTUTOR.NDX (the build puts the fixture
// course in build/fixtures/course); they are copied into a scratch folder.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/frame_encoder.h"
#include "console/headless_platform.h"
#include "console/key_codes.h"
#include "console/terminal_caps.h"
#include "shell/main_sequence.h"
#include "shell/tutor.h"
#include "tests/support/terminal_model.h"

namespace {

struct Action {
  const char* name;
  std::vector<int> keys;  // the last key's frames are the action's
  bool repaint = false;   // the terminal forgets what it shows first (a resize)
};

struct Measure {
  size_t bytes = 0;
  size_t least = 0;
  int writes = 0;
};

const std::vector<Action>& Actions() {
  using namespace vx::key;
  static const std::vector<Action> actions = {
      {"first frame", {}},
      {"Esc to the Main Menu", {kEsc}},
      {"bar move", {kDown}},
      {"open a menu", {kEnter}},
      {"full repaint (resize)", {kDown}, true},
      {"three menus, a topic (9 keys)", {kDown, kDown, kEnter, kDown, kDown, kEnter, kDown, kDown, kEnter}},
      {"page flip (PgDn)", {kPgDn}},
      {"typed answer character", {'d'}},
      {"second typed character", {'i'}},
  };
  return actions;
}

std::vector<Measure> Run(vx::TerminalColors colors, const vx::TerminalCaps& caps) {
  vx::HeadlessPlatform platform;
  vx::Console con(platform);
  vx::Tutor tutor(con);
  vx::FrameEncoder encoder(caps, colors, true);
  encoder.Start();
  std::vector<Measure> measures(Actions().size());
  size_t action = 0;
  size_t keys_pushed = 0;
  std::vector<uint8_t> shown;
  const auto& actions = Actions();
  // Which action a frame belongs to: the one whose last key was read.
  std::vector<size_t> action_of_key;
  for (size_t a = 0; a < actions.size(); ++a)
    for (int key : actions[a].keys) {
      platform.PushKey(key);
      action_of_key.push_back(a);
      ++keys_pushed;
    }
  platform.set_present_hook([&](const vx::TextScreen& screen) {
    const size_t read = keys_pushed - platform.keys_left();
    action = read == 0 ? 0 : action_of_key[read - 1];
    if (read > 0 && actions[action].repaint && measures[action].writes == 0) encoder.Invalidate();
    vx::Frame frame;
    frame.cells = screen.bytes();
    frame.cursor = platform.last_cursor();
    frame.border = platform.last_border();
    frame.place = vx::PlaceGrid(vx::kRows, vx::kColumns, screen.bytes());
    const std::string bytes = encoder.Encode(frame);
    if (bytes.empty()) return;
    const bool full = shown.empty() || (actions[action].repaint && measures[action].writes == 0);
    measures[action].bytes += bytes.size();
    measures[action].least += full ? vx::testing::LeastBytesAfterClear(screen.bytes(), colors, caps.bce)
                                   : vx::testing::LeastBytes(shown.data(), screen.bytes(), colors);
    measures[action].writes += 1;
    shown.assign(screen.bytes(), screen.bytes() + vx::kScreenBytes);
  });
  try {
    vx::RunTutor(tutor);
  } catch (const vx::ScriptEnded&) {
  } catch (const vx::HeadlessExit&) {
  }
  return measures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_bytes COURSE_FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path course = fs::absolute(argv[1]);
  char scratch_name[] = "/tmp/vx-frame-bytes-XXXXXX";
  if (mkdtemp(scratch_name) == nullptr) return 1;
  const fs::path scratch = scratch_name;
  for (const char* name : {"VXTUTOR.TXT", "VXTUTOR.NDX"}) fs::copy_file(course / name, scratch / name);
  if (chdir(scratch.c_str()) != 0) return 1;
  const struct {
    const char* name;
    vx::TerminalColors colors;
  } modes[] = {{"16 colours", vx::TerminalColors::kSixteen},
               {"256 palette", vx::TerminalColors::kPalette256},
               {"24-bit", vx::TerminalColors::kDirect}};
  for (const char* term : {"xterm-256color", "rxvt-unicode-256color", "tmux-256color"}) {
    if (!vx::SetUpNamedTerminfo(term)) {
      std::fprintf(stderr, "frame_bytes: no terminfo entry for %s\n", term);
      return 1;
    }
    const vx::TerminalCaps caps = vx::LoadTerminalCaps();
    vx::ReleaseTerminfo();
    std::vector<std::vector<Measure>> results;
    for (const auto& mode : modes) {
      results.push_back(Run(mode.colors, caps));
      fs::remove(scratch / "VXTUTOR.DEF");
      fs::remove(scratch / "VXTUTOR.COL");
    }
    char title[64];
    std::snprintf(title, sizeof title, "action (%s%s)", term, caps.bce ? ", bce" : "");
    std::printf("%-36s", title);
    for (const auto& mode : modes) std::printf(" | %-11s bytes  least writes", mode.name);
    std::printf("\n");
    for (size_t a = 0; a < Actions().size(); ++a) {
      std::printf("%-36s", Actions()[a].name);
      for (const auto& r : results) std::printf(" | %17zu %6zu %6d", r[a].bytes, r[a].least, r[a].writes);
      std::printf("\n");
    }
    std::printf("\n");
  }
  fs::remove_all(scratch);
  return 0;
}
