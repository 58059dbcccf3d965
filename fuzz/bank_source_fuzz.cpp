// VX TEST's bank compiler on one source file made of any bytes. What it
// compiles must decode, and unpack into sources that compile back to the same
// pair byte for byte.
#include <map>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "vxtest/bank_files.h"

namespace {

using namespace vx;

bool Compile(const std::filesystem::path& course, std::string* txt, std::string* ndx) {
  std::vector<testbank::Diagnostic> errors;
  return testbank::CompileBanks(course, txt, ndx, &errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path course = fuzz::WorkDir() / "banks";
  fuzz::WriteFile(course / "tests" / "fuzz.txt", fuzz::Bytes(data, size));
  std::string txt, ndx;
  if (!Compile(course, &txt, &ndx)) return 0;

  std::vector<std::string> problems;
  if (!testbank::CheckBanks(txt, ndx, &problems)) std::abort();
  std::map<std::string, std::string> files;
  std::string error;
  if (!testbank::UnpackBanks(txt, ndx, &files, &error)) std::abort();

  const std::filesystem::path again = fuzz::WorkDir() / "unpacked";
  std::filesystem::remove_all(again);
  std::filesystem::create_directories(again / "tests");
  for (const auto& [name, source] : files) fuzz::WriteFile(again / name, source);
  std::string txt2, ndx2;
  if (!Compile(again, &txt2, &ndx2) || txt2 != txt || ndx2 != ndx) std::abort();
  return 0;
}
