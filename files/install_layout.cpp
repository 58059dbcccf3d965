#include "files/install_layout.h"

#include <unistd.h>

#include "files/data_file.h"
#include "files/install_paths.h"
#include "files/path_text.h"

namespace vx {
namespace {

std::string Below(const std::string& folder, const char* relative) {
  if (folder.empty()) return "";
  return LexicallyNormal(JoinPath(folder, relative));
}

// An executable regular file (FileExists already excludes folders).
bool IsProgram(const std::string& path) { return FileExists(path) && ::access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string OwnExecutableFolder() {
  // /proc/self/exe names the file itself, with every symbolic link resolved.
  const std::string exe = ReadLinkText("/proc/self/exe");
  return exe.empty() ? "" : ParentFolder(exe);
}

std::string InstalledCourseFolder(const std::string& exe_folder) {
  return Below(exe_folder, install::kCourseFromBin);
}

std::string InstalledHelperFolder(const std::string& exe_folder) {
  return Below(exe_folder, install::kHelperFromBin);
}

std::string FindTestProgram(const std::string& name, const std::string& exe_folder) {
  const std::string found = FindDataFile(name);
  if (!found.empty()) return found.find('/') == std::string::npos ? "./" + found : found;
  if (exe_folder.empty()) return "";
  for (const std::string& folder : {exe_folder, InstalledHelperFolder(exe_folder)}) {
    const std::string candidate = folder + "/" + name;
    if (IsProgram(candidate)) return candidate;
  }
  return "";
}

std::string FindTestProgram(const std::string& name) { return FindTestProgram(name, OwnExecutableFolder()); }

}  // namespace vx
