#include "lesson/page_header.h"

namespace vx {

PageHeader ReadPageHeader(LessonStream& lesson) {
  PageHeader header;
  int32_t value = 0;
  if (!lesson.ReadInt(&value)) return header;
  header.start = value;
  lesson.Get();  // separator
  if (lesson.ReadInt(&value)) header.clear = value;
  return header;
}

PageHeader ReadPageHeaderAt(LessonStream& lesson, int32_t offset) {
  if (!lesson.Seek(offset)) return PageHeader{};
  return ReadPageHeader(lesson);
}

}  // namespace vx
