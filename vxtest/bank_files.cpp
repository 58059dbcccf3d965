#include "vxtest/bank_files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "files/safe_file.h"
#include "vxtest/bank.h"
#include "vxtest/bank_source.h"

namespace vx::testbank {
namespace {

namespace fs = std::filesystem;

// As for the course sources: a runaway file stops here, not in the memory.
constexpr size_t kMaxBankSourceSize = size_t{16} << 20;

// The bank files in name order, so that a build never depends on the order
// in which the directory lists them.
std::vector<fs::path> BankFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    // The extension is compared exactly, so NOTES.TXT is passed over, as is a directory named
    // old.txt.
    if (entry.is_regular_file(ec) && entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string LowerName(const char* name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace

bool CompileBanks(const fs::path& course_dir, std::string* txt, std::string* ndx,
                  std::vector<Diagnostic>* errors) {
  Banks banks;
  BankOrigins origins;
  // The caller's list may already hold entries, so success is judged by its growth, not by its
  // being empty.
  const size_t errors_before = errors->size();
  const fs::path dir = course_dir / "tests";
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    for (const fs::path& file : BankFiles(dir)) {
      std::string content;
      if (!ReadWholeFile(file.string(), kMaxBankSourceSize, &content)) {
        // Line and column 0 mark an error about the whole file, since real positions count from 1.
        // The loop goes on, so one run also reports the errors of the later files.
        errors->push_back(Diagnostic{file.string(), 0, 0, errno == EFBIG ? "too large" : "cannot be read"});
        continue;
      }
      ParseBankSource(file.string(), content, &banks, &origins, errors);
    }
  }
  for (int area = 0; area < kAreaCount; ++area) {
    // Asked only when nothing else failed: a bank may be empty just because its questions had
    // errors, and those are already reported.
    if (banks[area].given && banks[area].questions.empty() && errors->size() == errors_before) {
      const std::string& where = origins.where[area];
      // The origin ends in a colon and the line number. The last colon is the one to split at,
      // because a path may hold others: C:/c/tests/dos.txt:7 gives the path and 7.
      const size_t colon = where.rfind(':');
      errors->push_back(Diagnostic{where.substr(0, colon), std::stoi(where.substr(colon + 1)), 1,
                                   std::string("bank ") + kAreaNames[area] + " has no questions"});
    }
  }
  if (errors->size() != errors_before) return false;
  EncodeBanks(banks, txt, ndx);
  return true;
}

bool CheckBanks(const std::string& txt, const std::string& ndx, std::vector<std::string>* problems) {
  Banks banks;
  std::string error;
  if (DecodeBanks(txt, ndx, &banks, &error)) return true;
  problems->push_back(error);
  return false;
}

bool UnpackBanks(const std::string& txt, const std::string& ndx,
                 std::map<std::string, std::string>* files, std::string* error) {
  Banks banks;
  if (!DecodeBanks(txt, ndx, &banks, error)) return false;
  // Cleared only once the pair has decoded. If a later bank cannot be formatted, the map still
  // holds the areas done before it, so its content counts only when the result is true.
  files->clear();
  for (int area = 0; area < kAreaCount; ++area) {
    if (!banks[area].given) continue;
    std::string source;
    if (!FormatBankSource(area, banks[area], &source, error)) return false;
    (*files)["tests/" + LowerName(kAreaNames[area]) + ".txt"] = source;
  }
  return true;
}

}  // namespace vx::testbank
