// The lesson source compiler on a glossary made of any bytes.
#include "fuzz/course_build.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::fuzz::BuildCourseAround("glossary.txt", vx::fuzz::Bytes(data, size));
  return 0;
}
