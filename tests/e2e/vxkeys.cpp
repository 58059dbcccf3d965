// vxkeys: shows the KeyCode of every key pressed, for the end-to-end key
// tests. Each code is also appended as a line to the file named by the first
// argument. Q ends it.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/terminal_platform.h"

int main(int argc, char** argv) {
  vx::TerminalPlatform platform;
  vx::Console con(platform);
  std::FILE* log = argc > 1 ? std::fopen(argv[1], "w") : nullptr;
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
    if (key == 'Q') break;
  }
  if (log) std::fclose(log);
  platform.SetExitMessage("vxkeys: " + shown);
  platform.Exit(0);
}
