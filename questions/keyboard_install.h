#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "data/tutor.h"
#include "questions/page_step.h"

namespace vx {

// Results of CopyLessonBlock.
constexpr int kCopyDone = 0;
constexpr int kCopyOpenReadFailed = -1;
constexpr int kCopyOpenWriteFailed = -2;
constexpr int kCopySeekSourceFailed = -3;
constexpr int kCopySeekDestinationFailed = -4;
// Refused before anything is written: a count outside 0 to 14000, or a source
// block not wholly inside the file.
constexpr int kCopyBadSource = -5;
// Refused before anything is written: the destination block would run past
// the end of the file.
constexpr int kCopyBadDestination = -6;
constexpr int kCopyReadFailed = -7;  // also a read that came back short
constexpr int kCopyWriteFailed = -8;

constexpr int32_t kCopyBufferSize = 14000;

// Copies count bytes from source to destination inside the file at path.
// 0 copied; -1 open for reading, -2 open for writing, -3 negative source,
// -4 negative destination, -5 bad count or source block, -6 destination
// block past the end, -7 read, -8 write failed. The file is replaced whole:
// on any failure it is exactly as it was. `retry` is asked after a device
// error (EIO) whether to read or write again.
int CopyLessonBlock(const std::string& path, int32_t destination, int32_t source, int32_t count,
                    const std::function<bool()>& retry = nullptr);

// The notice that the keyboard lesson was not changed.
void KeyboardNotInstalledNotice(Tutor& tutor);

// The renderer's keyboard step on a keyboard page whose rows are drawn: says
// whether to start over or which key the page loop takes next.
PageStep RunKeyboardStep(Tutor& tutor);

}  // namespace vx
