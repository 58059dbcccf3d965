#include "progress/record_reset.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <istream>
#include <ostream>

#include "files/data_file.h"
#include "files/learner_record.h"
#include "console/terminal_text.h"

namespace vx::progress {
namespace {

namespace fs = std::filesystem;

// VXTUTOR.REC becomes VXTUTOR-2026-12-22.REC (its last change), or
// VXTUTOR-2026-12-22-2.REC when that name is taken. A link never replaces
// a file, so no earlier record is lost.
bool SetAside(const std::string& record, std::string* kept, std::string* problem) {
  struct stat st{};
  if (::stat(record.c_str(), &st) != 0) {
    *problem = std::strerror(errno);
    return false;
  }
  const fs::path path(record);
  const std::string base = (path.parent_path() / path.stem()).string() + "-" + UtcText(st.st_mtime, "%Y-%m-%d");
  for (int n = 1; n < 1000; ++n) {
    *kept = n == 1 ? base : base + "-" + std::to_string(n);
    *kept += path.extension().string();
    if (::link(record.c_str(), kept->c_str()) == 0) {
      if (::unlink(record.c_str()) == 0) return true;
      *problem = std::strerror(errno);
      ::unlink(kept->c_str());
      return false;
    }
    if (errno == EEXIST) continue;
    // A folder that cannot hold links (a FAT stick): rename, after looking.
    std::error_code error;
    if (fs::exists(*kept, error)) continue;
    if (::rename(record.c_str(), kept->c_str()) == 0) return true;
    *problem = std::strerror(errno);
    return false;
  }
  *problem = "too many records kept on that day";
  return false;
}

}  // namespace

int ResetRecord(const std::string& record, bool ask, std::istream& in, std::ostream& out, std::ostream& err) {
  // A link, a folder or a FIFO in the record's place is not the learner's
  // record: it is neither renamed nor opened.
  if (const std::string problem = NotARecordProblem(record); !problem.empty()) {
    err << "vxtutor: " << TerminalText(record) << " " << problem << ": it is left as it is.\n";
    return 1;
  }
  if (!FileExists(record)) {
    out << "There is no record to start afresh in " << TerminalText(record) << ".\n";
    return 0;
  }
  if (ask) {
    out << "Start the learner's record afresh? The old one is kept under a name with its date. [y/N] "
        << std::flush;
    std::string answer;
    if (!std::getline(in, answer)) {
      out << "\nNo answer: the record is left as it was.\n";
      return 1;
    }
    if (answer != "y" && answer != "Y" && answer != "yes") {
      out << "The record is left as it was.\n";
      return 0;
    }
  }
  std::string kept, problem;
  if (!SetAside(record, &kept, &problem)) {
    err << "vxtutor: " << TerminalText(record) << " could not be set aside: " << problem << "\n";
    return 1;
  }
  out << "The record starts afresh; the old one is kept as " << TerminalText(kept) << ".\n";
  return 0;
}

}  // namespace vx::progress
