#include "tools/vxlesson/unpack_command.h"

namespace vx::vxlesson {
bool UnpackLessonFiles(const std::string&, const std::string&, std::map<std::string, std::string>*, std::string* error) { *error = "unpack is not built yet"; return false; }
int RunUnpack(const std::filesystem::path&, const std::filesystem::path&, std::ostream&, std::ostream& err) { err << "unpack is not built yet\n"; return 1; }
}  // namespace vx::vxlesson
