#include <sys/stat.h>

#include "questions/keyboard_install.h"
#include "data/data_file.h"

// The in-place copy of a keyboard variant over the Keyboard topic. A bad
// block is refused before the writing handle has written anything, so the
// lesson file is never changed by one.
namespace vx {
namespace {

int64_t FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

bool BlockInside(int64_t start, int32_t count, int64_t size) {
  return start >= 0 && start + count <= size;
}

int CopyWithHandles(DataFile& reader, DataFile& writer, const std::string& path,
                    int32_t destination, int32_t source, int32_t count) {
  static_assert(kCopyBufferSize == 14000);
  if (count < 0 || count > kCopyBufferSize) return kCopyBadSource;
  if (!reader.Seek(source)) return kCopySeekSourceFailed;
  const int64_t size = FileSize(path);
  if (!BlockInside(source, count, size)) return kCopyBadSource;
  if (!writer.Seek(destination)) return kCopySeekDestinationFailed;
  if (!BlockInside(destination, count, size)) return kCopyBadDestination;

  char buffer[kCopyBufferSize];
  const auto n = static_cast<size_t>(count);
  if (reader.Read(buffer, n) != n) return kCopyReadFailed;
  if (!writer.Write(std::string_view(buffer, n))) return kCopyWriteFailed;
  // Out of the stdio buffer before the handles close: the tutor's own stream
  // reads the file through the system.
  if (!writer.Flush()) return kCopyWriteFailed;
  return kCopyDone;
}

}  // namespace

int CopyLessonBlock(const std::string& path, int32_t destination, int32_t source, int32_t count) {
  DataFile reader;
  if (!reader.Open(path, "rb")) return kCopyOpenReadFailed;
  DataFile writer;
  if (!writer.Open(path, "r+b")) return kCopyOpenWriteFailed;  // never creates or truncates
  const int result = CopyWithHandles(reader, writer, path, destination, source, count);
  writer.Close();  // writing handle first, then the reading one
  reader.Close();
  return result;
}

}  // namespace vx
