#include "progress/course_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/data_file.h"
#include "formats/index_file.h"

namespace vx::progress {
namespace {

constexpr const char* kIndexName = "VXTUTOR.NDX";
// An index is 916 numbers, a few kilobytes; anything far larger is not one.
constexpr off_t kMaxIndexBytes = 1 << 20;

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() || folder == "." ? name : folder + "/" + name;
}

// The regular file at `path`, opened without blocking: -1 when it is not
// one or cannot be opened (`denied` when it may not be).
int OpenRegular(const std::string& path, struct stat* st, bool* denied) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  *denied = fd < 0 && errno == EACCES;
  if (fd < 0) return -1;
  if (::fstat(fd, st) == 0 && S_ISREG(st->st_mode)) return fd;
  ::close(fd);
  return -1;
}

bool ReadAllOf(int fd, off_t size, std::string* bytes) {
  if (size > kMaxIndexBytes) return false;
  bytes->resize(static_cast<size_t>(size));
  size_t have = 0;
  while (have < bytes->size()) {
    const ssize_t got = ::read(fd, bytes->data() + have, bytes->size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    have += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

CourseIndex CourseLookup::Load(const std::string& path) {
  struct stat st{};
  bool denied = false;
  const int fd = OpenRegular(path, &st, &denied);
  if (fd < 0) return {denied ? IndexLoad::kDenied : IndexLoad::kDamaged, nullptr};
  const auto [entry, fresh] = read_.try_emplace({st.st_dev, st.st_ino}, IndexLoad::kDamaged, nullptr);
  if (fresh) {
    ++decoded_;
    // The tutor takes its index on trust; a report does not, since a cut or
    // foreign index would only show every page as one the course no longer has.
    std::string bytes;
    TopicTables tables;
    if (ReadAllOf(fd, st.st_size, &bytes) && DecodeIndex(bytes, tables).values == kIndexValueCount)
      entry->second = {IndexLoad::kFound, std::make_unique<CourseMap>(tables)};
  }
  ::close(fd);
  return {entry->second.first, entry->second.second.get()};
}

CourseIndex CourseLookup::ForFolder(const std::string& folder) {
  const std::string own = InFolder(folder, kIndexName);
  struct stat st{};
  // As the tutor's search: only a regular file counts as found.
  if (::stat(own.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? Load(own) : Shared();
  if (errno == EACCES) return {IndexLoad::kDenied, nullptr};
  return Shared();
}

CourseIndex CourseLookup::Shared() {
  if (shared_found_) return shared_;
  shared_found_ = true;
  std::string path = FindDataFile(kIndexName);  // the current folder, then PATH
  if (path.empty() && !installed_.empty() && FileExists(InFolder(installed_, kIndexName)))
    path = InFolder(installed_, kIndexName);
  shared_ = path.empty() ? CourseIndex{} : Load(path);
  return shared_;
}

}  // namespace vx::progress
