#include "vxtest/test_bank.h"

// Placeholder until the banks are built: empty banks, nothing to check.
namespace vx::testbank {
bool CompileBanks(const std::filesystem::path&, std::string* txt, std::string* ndx,
                  std::vector<Diagnostic>*) {
  txt->clear();
  ndx->clear();
  return true;
}
bool CheckBanks(const std::string&, const std::string&, std::vector<std::string>*) { return true; }
bool UnpackBanks(const std::string&, const std::string&, std::map<std::string, std::string>* files,
                 std::string*) {
  files->clear();
  return true;
}
}  // namespace vx::testbank
