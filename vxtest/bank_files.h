#pragma once
// VX TEST's question banks: compiled from the course's tests/*.txt into
// VXTEST.TXT and VXTEST.NDX, checked, and unpacked again. The authoring tool
// calls these; VX TEST reads the compiled pair.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vx::testbank {

struct Diagnostic {
  std::string file;  // path as given to the author
  int line = 0;      // 1-based
  int column = 0;    // 1-based
  std::string message;
};

// Reads COURSE/tests/*.txt. On success fills the two files' bytes; otherwise
// appends every error found and returns false. A course without tests/ gives
// empty banks.
bool CompileBanks(const std::filesystem::path& course_dir, std::string* txt, std::string* ndx,
                  std::vector<Diagnostic>* errors);

// Reads a compiled pair back; appends a line for every problem.
bool CheckBanks(const std::string& txt, const std::string& ndx, std::vector<std::string>* problems);

// Turns a compiled pair back into sources: relative path -> file content.
// CompileBanks of those files gives back the same pair byte for byte.
bool UnpackBanks(const std::string& txt, const std::string& ndx,
                 std::map<std::string, std::string>* files, std::string* error);

}  // namespace vx::testbank
