// vxkeys: shows the KeyCode of every key pressed, for the end-to-end key
// tests. Each code is also appended as a line to the file named by the first
// argument. Q ends it.
//
//   vxkeys LOG [--child PROGRAM ARG...]
//
// R writes "row 23" into row 23, which an 80 x 24 terminal leaves out when it
// holds only the rule; a blank row 23 is written back by the next key.
// P pauses 25 ticks and W waits up to 5 seconds or for a key, each showing
// "waited <ms>" on row 4 when done.
// With --child, the key C runs PROGRAM with the arguments as given (the
// first of them is PROGRAM itself) and shows "child: <result>" on row 3.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal_platform.h"

int main(int argc, char** argv) {
  vx::TerminalPlatform platform;
  vx::Console con(platform);
  std::FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
  std::vector<std::string> child;
  if (argc > 3 && std::string(argv[2]) == "--child")
    for (int i = 3; i < argc; ++i) child.emplace_back(argv[i]);
  con.PutText(vx::Offset(0, 0), "vxkeys: press keys, Q ends", 0x1F);
  std::string shown;
  for (;;) {
    const int key = con.ReadKey();
    if (log) {
      std::fprintf(log, "%d\n", key);
      std::fflush(log);
    }
    shown += std::to_string(key) + " ";
    if (shown.size() > 75) shown.erase(0, shown.size() - 75);
    con.ClearWindow(2, 0, 2, 80, 7);
    con.PutText(vx::Offset(2, 0), ("keys: " + shown).c_str(), 7);
    con.ClearWindow(23, 0, 23, 80, 7);
    if (key == 'R') con.PutText(vx::Offset(23, 0), "row 23", 7);
    if (key == 'P' || key == 'W') {
      const int64_t start = platform.MonotonicMs();
      if (key == 'P') con.PauseTicks();
      else con.WaitSecondsOrKey(5);
      const std::string waited = "waited " + std::to_string(platform.MonotonicMs() - start);
      con.ClearWindow(4, 0, 4, 80, 7);
      con.PutText(vx::Offset(4, 0), waited.c_str(), 7);
    }
    if (key == 'C' && !child.empty()) {
      const int result = platform.RunChild(child[0], child);
      con.ClearWindow(3, 0, 3, 80, 7);
      con.PutText(vx::Offset(3, 0), ("child: " + std::to_string(result)).c_str(), 7);
    }
    if (key == 'Q') break;
  }
  if (log) std::fclose(log);
  platform.SetExitMessage("vxkeys: " + shown);
  platform.Exit(0);
}
