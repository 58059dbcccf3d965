#pragma once
// Whether the tables read from the index can be used with the lesson file:
// every offset lies inside it and every page count within what a topic can
// hold. A damaged index is refused before any screen uses a value of it.
#include <cstdint>

#include "formats/topic_tables.h"

namespace vx {

bool IndexFitsLesson(const TopicTables& tables, int64_t lesson_size);

}  // namespace vx
