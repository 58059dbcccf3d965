#pragma once
#include <cstdint>
#include <string>

#include "shell/tutor.h"

namespace vx {

// Copies count bytes from source to destination inside the file at path.
// 0 copied; -1 open for reading, -2 open for writing, -3 seek source,
// -4 seek destination, -7 read, -8 write failed.
int CopyLessonBlock(const std::string& path, int32_t destination, int32_t source, int32_t count);

// The renderer's keyboard step on a keyboard page whose rows are drawn.
// Returns true when the page is to start over.
bool RunKeyboardStep(Tutor& tutor);

}  // namespace vx
