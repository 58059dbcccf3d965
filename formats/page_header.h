#pragma once
// The two numbers that open every page: where its rows start and where its
// clearing starts. Read by the renderer and by the page loop's walks.
#include <cstdint>

#include "files/data_file.h"

namespace vx {

// What a page without readable numbers is taken as: a fresh screen, the
// whole page area cleared. A broken header then shows an empty or garbled
// page instead of drawing over the frame.
constexpr int32_t kDefaultStartOffset = 160;
constexpr int32_t kDefaultClearOffset = 320;

struct PageHeader {
  int32_t start = kDefaultStartOffset;
  int32_t clear = kDefaultClearOffset;
  bool complete = false;  // both numbers were read (the authoring tool's check)
};

// Reads start offset, separator and clear offset at the stream's position;
// the header tail is left unread.
PageHeader ReadPageHeader(ByteSource& lesson);

// Seeks to the page at `offset` and reads its header; an offset that cannot
// be sought gives the defaults.
PageHeader ReadPageHeaderAt(ByteSource& lesson, int32_t offset);

}  // namespace vx
