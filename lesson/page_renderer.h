#pragma once
// Shows a page: decodes it (data/page_decoder), clears the page area, draws
// the rows, then runs its question or keyboard step.
#include <cstdint>
#include <optional>

#include "formats/page_decoder.h"
#include "lesson/topic_context.h"

namespace vx {

// Shows one page; afterwards the lesson file's read position stands just past
// the last byte consumed, where the next page begins. Returns the key that a
// question or keyboard step handed back for the page loop (PendingKey).
std::optional<int> RenderPage(const TopicContext& context, int32_t page_offset, int16_t page_number,
                              int16_t screen_limit, RenderMode mode);
void ClearPageArea(Console& con, const ColorScheme& colors, int start);
void DrawPageLabel(Console& con, const ColorScheme& colors, int page_number, int topic_pages);
// Each stored row from its offset on, as a saved block is put back: a row that
// reaches the end of a screen row goes on at column 0 of the next, up to the
// end of the grid.
void DrawPageRows(Console& con, const DecodedPage& page);

}  // namespace vx
