#pragma once
// Where an installed tutor finds its parts: the compiled course and the test
// program, both relative to the tutor's own file, so that an install under
// any prefix works without rebuilding.
#include <string>

namespace vx {

// The folder that holds the running program ("" when the system does not say).
std::string OwnExecutableFolder();

// The installed course and the helper folder of VXTEST.EXE for a program in
// `exe_folder` (bin/ of the install), as plain full names.
std::string InstalledCourseFolder(const std::string& exe_folder);
std::string InstalledHelperFolder(const std::string& exe_folder);

// The test program: first the system's own search (current folder, then
// PATH), then beside the tutor, then in its installed helper folder. Returns
// the name to start it under ("" when not found): a name found in the current
// folder as "./NAME", so that starting it never searches PATH again.
std::string FindTestProgram(const std::string& name, const std::string& exe_folder);
std::string FindTestProgram(const std::string& name);

}  // namespace vx
