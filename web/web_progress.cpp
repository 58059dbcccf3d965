// "My progress" on the page: the text of `vxtutor --progress` for this
// browser's learner folder.
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "shell/progress_start.h"

// Returns a malloc'ed UTF-8 string for the page to free.
extern "C" char* vx_web_progress() {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  vx::RunProgressCommandLine({"--progress"}, in, out, err);
  const std::string text = out.str() + err.str();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}
