#pragma once
// The keyboard installation's one file operation: copying a block of the
// lesson file over another, the file replaced whole.
#include <cstdint>
#include <functional>
#include <string>

namespace vx {

// What CopyLessonBlock did. The keyboard step only asks whether it was done;
// the reasons are for the tests and the fuzz target.
enum class CopyResult {
  kDone,
  kOpenReadFailed,
  kOpenWriteFailed,
  kSeekSourceFailed,       // a negative source
  kSeekDestinationFailed,  // a negative destination
  // Refused before anything is written: a count outside 0 to 14000, or a
  // source block not wholly inside the file.
  kBadSource,
  // Refused before anything is written: the destination block would run past
  // the end of the file.
  kBadDestination,
  kReadFailed,  // also a read that came back short
  kWriteFailed,
};

constexpr int32_t kCopyBufferSize = 14000;

// Copies count bytes from source to destination inside the file at path.
// The file is replaced whole: on any failure it is exactly as it was. `retry` is asked after a device
// error (EIO) whether to read or write again.
CopyResult CopyLessonBlock(const std::string& path, int32_t destination, int32_t source, int32_t count,
                    const std::function<bool()>& retry = nullptr);

}  // namespace vx
