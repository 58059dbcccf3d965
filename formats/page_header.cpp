/*
 * Reads a page's two opening numbers, in place or after a seek, over preset defaults.
 */
#include "formats/page_header.h"

namespace vx {

PageHeader ReadPageHeader(ByteSource& lesson) {
  PageHeader header;
  int32_t value = 0;
  if (!lesson.ReadInt(&value)) return header;
  header.start = value;
  lesson.Get();  // separator
  // A failure here keeps the start already read beside the default clear offset.
  if (!lesson.ReadInt(&value)) return header;
  header.clear = value;
  header.complete = true;
  return header;
}

PageHeader ReadPageHeaderAt(ByteSource& lesson, int32_t offset) {
  if (!lesson.Seek(offset)) return PageHeader{};
  return ReadPageHeader(lesson);
}

}  // namespace vx
