#include "files/data_file.h"

#include "files/decimal.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "files/safe_file.h"

namespace vx {
namespace {

FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

// 0, or the errno a test asked this operation to fail with.
int InjectedFault(std::string_view operation, const std::string& path) {
  return FaultHook() ? FaultHook()(operation, path) : 0;
}

constexpr int kCtrlZ = 26;

// A data file as a stream: close-on-exec (a child never inherits one), and
// only a regular file (a directory, FIFO or device is refused at once,
// without blocking). "w" creates or empties the file; data files that are
// replaced whole go through ReplaceFile instead.
std::FILE* OpenStream(const std::string& path, const std::string& mode) {
  const bool update = mode.find('+') != std::string::npos;
  if (mode[0] == 'w') {
    const int created = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (created < 0) return nullptr;
    ::close(created);
  }
  const int fd = OpenDataFileDescriptor(path, update ? O_RDWR : O_RDONLY);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, update ? "r+b" : "rb");
  if (!file) ::close(fd);
  return file;
}

}  // namespace

void SetFileFaultHookForTesting(FileFaultHook hook) { FaultHook() = std::move(hook); }

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindDataFile(const std::string& name) {
  if (FileExists(name)) return name;
  char cwd_buffer[4096];
  const std::string cwd = ::getcwd(cwd_buffer, sizeof cwd_buffer) ? cwd_buffer : "";
  if (!cwd.empty() && FileExists(cwd + '/' + name)) return cwd + '/' + name;
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string_view rest = path;
  while (true) {
    const size_t colon = rest.find(':');
    std::string candidate(rest.substr(0, colon));
    if (candidate.empty()) candidate.push_back('.');
    if (candidate[0] != '/' && !cwd.empty()) candidate = cwd + '/' + candidate;
    candidate.push_back('/');
    candidate += name;
    if (FileExists(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return "";
}

// ---------------------------------------------------------------- LessonStream

bool LessonStream::Open(const std::string& path) {
  Close();
  if (InjectedFault("open", path) != 0) return false;
  file_ = OpenStream(path, "rb");
  if (!file_) return false;
  path_ = path;
  position_ = 0;
  return true;
}

bool LessonStream::Reopen() {
  if (!file_ || InjectedFault("open", path_) != 0) return false;
  std::FILE* fresh = OpenStream(path_, "rb");
  if (!fresh) return false;
  // The page loop takes the next page from where the stream stands; what
  // was read of the old file is of no use for the new one.
  std::fclose(file_);
  file_ = fresh;
  DropBlock();
  return true;
}

void LessonStream::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  DropBlock();
}

void LessonStream::DropBlock() {
  block_start_ = 0;
  block_size_ = 0;
}

// The stored byte at the position, from the block held when it lies there,
// else from one read of the block that starts at it.
int LessonStream::RawGet() {
  for (;;) {
    const int fault = InjectedFault("read", path_);
    if (fault == 0) {
      if (position_ >= block_start_ && position_ - block_start_ < block_size_)
        return static_cast<unsigned char>(block_[position_ - block_start_]);
      ssize_t got;
      do got = ::pread(::fileno(file_), block_, sizeof block_, position_);
      while (got < 0 && errno == EINTR);
      if (got >= 0) {
        block_start_ = position_;
        block_size_ = static_cast<int32_t>(got);
        if (got == 0) return EOF;
        return static_cast<unsigned char>(block_[0]);
      }
      if (errno != EIO) return EOF;
    } else if (fault != EIO) {
      return EOF;
    }
    if (!on_error_ || !on_error_("read")) return EOF;
  }
}

int LessonStream::Get() {
  if (!file_) return -1;
  for (;;) {
    const int c = RawGet();
    if (c == EOF) return -1;
    // The data ends at a 26: the position stays on it so later reads end too.
    if (c == kCtrlZ) return -1;
    ++position_;
    if (c == '\r') continue;
    return c;
  }
}

int32_t LessonStream::Tell() { return file_ ? position_ : 0; }

bool LessonStream::Seek(int32_t offset) {
  if (!file_ || offset < 0) return false;
  // Only the position moves: a block held stays good, since the keyboard
  // installation replaces the file and the stream then moves onto the new
  // one (Reopen), leaving the old block behind.
  position_ = offset;
  return true;
}

int32_t LessonStream::Size() {
  struct stat st;
  if (!file_ || ::fstat(::fileno(file_), &st) != 0) return 0;
  return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(st.st_size);
}

bool ByteSource::ReadInt(int32_t* value) { return ReadDecimal32(*this, value); }

// ---------------------------------------------------------------- DataFile

bool DataFile::Open(const std::string& path, const char* mode) {
  Close();
  const int fault = InjectedFault("open", path);
  if (fault != 0) {
    errno = fault;
    return false;
  }
  std::string binary_mode = mode;
  if (binary_mode.find('b') == std::string::npos) binary_mode += 'b';
  file_ = OpenStream(path, binary_mode);
  if (!file_) return false;
  path_ = path;
  return true;
}

void DataFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool DataFile::Failed(std::string_view what) {
  // True when the operation is to be retried.
  return errno == EIO && on_error_ && on_error_(what);
}

bool DataFile::Seek(long offset) {
  if (!file_) return false;
  return std::fseek(file_, offset, SEEK_SET) == 0;
}

bool DataFile::Write(std::string_view bytes) {
  if (!file_) return false;
  for (;;) {
    const int fault = InjectedFault("write", path_);
    if (fault != 0) {
      errno = fault;
      if (Failed("write")) continue;
      return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    if (!Failed("write")) return false;
    std::clearerr(file_);
  }
}

bool DataFile::Flush() {
  if (!file_) return false;
  for (;;) {
    const int fault = InjectedFault("flush", path_);
    if (fault != 0) {
      errno = fault;
      if (Failed("write")) continue;
      return false;
    }
    if (std::fflush(file_) == 0) return true;
    if (!Failed("write")) return false;
    std::clearerr(file_);
  }
}

size_t DataFile::Read(void* buffer, size_t n) {
  if (!file_) return 0;
  for (;;) {
    const int fault = InjectedFault("read", path_);
    if (fault != 0) {
      errno = fault;
      if (Failed("read")) continue;
      return 0;
    }
    const size_t got = std::fread(buffer, 1, n, file_);
    if (got == n || !std::ferror(file_)) return got;
    if (!Failed("read")) return got;
    std::clearerr(file_);
  }
}

std::string DataFile::ReadAll() {
  std::string bytes;
  char chunk[8192];
  for (;;) {
    const size_t got = Read(chunk, sizeof chunk);
    bytes.append(chunk, got);
    if (got < sizeof chunk) return bytes;
  }
}

}  // namespace vx
