#pragma once
#include <cstdint>

#include "shell/tutor.h"

namespace vx {

enum class RenderMode { kFull, kBase };

constexpr int16_t kFullScreenLimit = 3800;
constexpr int16_t kResumeBaseLimit = 3960;

// Shows one page; afterwards the lesson file's read position stands just past
// the last byte consumed, where the next page begins.
void RenderPage(Tutor& tutor, int32_t page_offset, int16_t page_number, int16_t screen_limit,
                RenderMode mode);
void ClearPageArea(Tutor& tutor, int start);
void DrawPageLabel(Tutor& tutor, int page_number);

}  // namespace vx
