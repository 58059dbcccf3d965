#include "files/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <vector>

namespace vx {
namespace {

// ---------------------------------------------------------------- fault layer

struct FaultState {
  IoFault fault;
  int calls = 0;           // calls of fault.operation since it was set
  bool fired = false;
  bool fail_next = false;  // the call after a short count
};

std::vector<FaultState>& Faults() {
  static std::vector<FaultState> faults;
  return faults;
}

enum class Verdict { kRun, kFail, kHalf };

Verdict Judge(FaultState& s, std::string_view operation) {
  if (s.fault.operation != operation) return Verdict::kRun;
  ++s.calls;
  if (s.fail_next || (s.fired && s.fault.sticky)) {
    s.fail_next = false;
    return Verdict::kFail;
  }
  if (s.fired || s.calls != s.fault.nth) return Verdict::kRun;
  s.fired = true;
  if (s.fault.short_count) {
    s.fail_next = true;
    return Verdict::kHalf;
  }
  return Verdict::kFail;
}

// What the armed faults make of this call of `operation`: every fault counts
// the call; the first that fires decides.
// A failing call has the errno of its fault set.
Verdict Judge(std::string_view operation) {
  Verdict verdict = Verdict::kRun;
  int error = 0;
  for (FaultState& s : Faults()) {
    const Verdict v = Judge(s, operation);
    if (verdict == Verdict::kRun && v != Verdict::kRun) {
      verdict = v;
      error = s.fault.error;
    }
  }
  if (verdict == Verdict::kFail) errno = error;
  return verdict;
}

int SysOpen(const char* path, int flags, mode_t mode = 0) {
  if (Judge("open") != Verdict::kRun) return -1;
  return ::open(path, flags, mode);
}

ssize_t SysRead(int fd, void* buffer, size_t n) {
  const Verdict v = Judge("read");
  if (v == Verdict::kFail) return -1;
  if (v == Verdict::kHalf && n > 1) n /= 2;
  return ::read(fd, buffer, n);
}

ssize_t SysWrite(int fd, const void* buffer, size_t n) {
  const Verdict v = Judge("write");
  if (v == Verdict::kFail) return -1;
  if (v == Verdict::kHalf && n > 1) n /= 2;
  return ::write(fd, buffer, n);
}

int SysFsync(int fd) { return Judge("fsync") == Verdict::kRun ? ::fsync(fd) : -1; }

int SysRename(const char* from, const char* to) {
  return Judge("rename") == Verdict::kRun ? ::rename(from, to) : -1;
}

// ---------------------------------------------------------------- helpers

// Closes fd keeping the errno of the failure being reported.
void CloseQuietly(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// 0 when all of `bytes` reached fd, else the errno. A short count is
// followed by a write of the rest, which reports the cause.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = SysWrite(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// 0 when the data reached the disk and the descriptor closed cleanly (the
// close is where some file systems report a late write error).
int SyncAndClose(int fd) {
  if (SysFsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  return ::close(fd) == 0 ? 0 : errno;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view kTemporaryMark = ".new";

// A new file beside `path`, created exclusively (nothing planted under the
// name is ever followed or reused). Returns the descriptor or -1 with errno.
int CreateTemporary(const std::string& path, std::string* name) {
  static unsigned counter = 0;
  const std::string stem = FolderOf(path) + "/." + BaseOf(path) + std::string(kTemporaryMark);
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(::getpid()) + "." + std::to_string(++counter);
    const int fd = SysOpen(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The in-place rewrite for a file whose folder we cannot write: from the
// start, whole, synced; never through a link and never shortened.
int RewriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = SysOpen(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return EINVAL;
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (const int error = WriteAll(fd, bytes)) {
    ::close(fd);
    return error;
  }
  return SyncAndClose(fd);
}

bool FolderRefusesFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Best effort: the rename itself is on disk once its folder is synced.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int WriteTemporaryBeside(const std::string& path, std::string_view bytes, std::string* temporary) {
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (error != 0)
    ::close(fd);
  else
    error = SyncAndClose(fd);
  if (error != 0) ::unlink(temporary->c_str());
  return error;
}

int OpenDataFileDescriptor(const std::string& path, int access) {
  if (access != O_RDONLY && access != O_RDWR) {
    errno = EINVAL;
    return -1;
  }
  // Non-blocking, so a FIFO or a device with no partner opens at once and is
  // then refused by its type.
  const int fd = SysOpen(path.c_str(), access | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    CloseQuietly(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadWholeFile(const std::string& path, size_t limit, std::string* bytes) {
  const int fd = OpenDataFileDescriptor(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    CloseQuietly(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    errno = EFBIG;
    return false;
  }
  // Bounded by the size at opening: a file that grows meanwhile is read as
  // it was; one that shrinks ends early.
  bytes->assign(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < bytes->size()) {
    const ssize_t n = SysRead(fd, bytes->data() + got, bytes->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      CloseQuietly(fd);
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes->resize(got);
  ::close(fd);
  return true;
}

int ReplaceFile(const std::string& path, std::string_view bytes, InPlace in_place) {
  struct stat old;
  bool exists = ::lstat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return errno;
  if (exists && S_ISDIR(old.st_mode)) return EISDIR;
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return EINVAL;
  const bool regular = exists && S_ISREG(old.st_mode);
  if (regular) {
    // Replacing needs only the folder's permission; a file the learner made
    // read-only stays unwritten all the same.
    const int probe = SysOpen(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (probe < 0) return errno;
    ::close(probe);
  }

  std::string temporary;
  const int fd = CreateTemporary(path, &temporary);
  if (fd < 0) {
    const int error = errno;
    if (regular && in_place == InPlace::kWhenFolderIsReadOnly && FolderRefusesFiles(error))
      return RewriteInPlace(path, bytes);
    return error;
  }
  int error = 0;
  if (regular && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = WriteAll(fd, bytes);
  if (error != 0) {
    ::close(fd);
  } else {
    error = SyncAndClose(fd);
  }
  if (error == 0 && SysRename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(path);
  return 0;
}

pid_t TemporaryWriter(std::string_view name) {
  // ".NAME.new<pid>.<n>": a dot, a name of at least one character, the mark,
  // then two numbers.
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return 0;
  std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  const size_t dot = numbers.find('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view pid_text = numbers.substr(0, dot), count_text = numbers.substr(dot + 1);
  auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 10 && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(pid_text) || !digits(count_text)) return 0;
  long long pid = 0;
  std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

bool TemporaryIsStale(pid_t writer, std::time_t modified, std::time_t now) {
  constexpr std::time_t kHour = 3600;
  if (now - modified > kHour) return true;
  // ESRCH: no such process. EPERM means one runs (another user's): kept.
  return writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

int RemoveStaleTemporaries(int folder, bool (*also_by_age)(std::string_view name)) {
  std::vector<std::pair<std::string, pid_t>> candidates;
  const int listing = ::dup(folder);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (dir == nullptr) {
    if (listing >= 0) ::close(listing);
    return 0;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const pid_t writer = TemporaryWriter(name);
    if (writer != 0 || (also_by_age != nullptr && also_by_age(name))) candidates.emplace_back(name, writer);
  }
  ::closedir(dir);
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  for (const auto& [name, writer] : candidates) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (TemporaryIsStale(writer, st.st_mtime, now) && ::unlinkat(folder, name.c_str(), 0) == 0) ++removed;
  }
  return removed;
}

int ReplaceFileRetrying(const std::string& path, std::string_view bytes, InPlace in_place,
                        const std::function<bool()>& retry) {
  for (;;) {
    const int error = ReplaceFile(path, bytes, in_place);
    if (error != EIO || !retry || !retry()) return error;
  }
}

void SetIoFaultForTesting(std::optional<IoFault> fault) {
  Faults().clear();
  if (fault) Faults().push_back(FaultState{std::move(*fault)});
}

void AddIoFaultForTesting(IoFault fault) { Faults().push_back(FaultState{std::move(fault)}); }

bool IoFaultFired() { return !Faults().empty() && Faults().front().fired; }

}  // namespace vx
