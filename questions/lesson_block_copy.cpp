#include "questions/lesson_block_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/safe_file.h"

// The copy of a keyboard variant over the Keyboard topic, all or nothing: the
// new lesson file is the old one with the block copied in, written beside it
// and renamed over it. A bad block is refused before anything is written, and
// a failing disk leaves the old file as it was.
namespace vx {
namespace {

// Far above any course; the whole file is held in memory for the copy.
constexpr size_t kMaxLessonFileSize = size_t{256} << 20;

bool BlockInside(int32_t start, int32_t count, size_t size) {
  return start >= 0 && static_cast<int64_t>(start) + count <= static_cast<int64_t>(size);
}

// Whether the file at path can be opened with `access`, as the copy's
// reading and writing handles would be (a read-only file is refused here).
bool Openable(const std::string& path, int access) {
  const int fd = OpenDataFileDescriptor(path, access);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

CopyResult CopyLessonBlock(const std::string& path, int32_t destination, int32_t source, int32_t count,
                    const std::function<bool()>& retry) {
  static_assert(kCopyBufferSize == 14000);
  if (!Openable(path, O_RDONLY)) return CopyResult::kOpenReadFailed;
  if (!Openable(path, O_RDWR)) return CopyResult::kOpenWriteFailed;  // never creates or truncates
  if (source < 0) return CopyResult::kSeekSourceFailed;
  if (destination < 0) return CopyResult::kSeekDestinationFailed;
  if (count < 0 || count > kCopyBufferSize) return CopyResult::kBadSource;

  std::string lesson;
  for (;;) {
    if (ReadWholeFile(path, kMaxLessonFileSize, &lesson)) break;
    if (errno != EIO || !retry || !retry()) return CopyResult::kReadFailed;
  }
  if (!BlockInside(source, count, lesson.size())) return CopyResult::kBadSource;
  if (!BlockInside(destination, count, lesson.size())) return CopyResult::kBadDestination;

  const std::string block = lesson.substr(static_cast<size_t>(source), static_cast<size_t>(count));
  lesson.replace(static_cast<size_t>(destination), block.size(), block);
  if (ReplaceFileRetrying(path, lesson, InPlace::kNever, retry) != 0) return CopyResult::kWriteFailed;
  return CopyResult::kDone;
}

}  // namespace vx
