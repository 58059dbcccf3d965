// The opening-screen source compiler on an opening1.txt made of any bytes.
#include "fuzz/course_build.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::fuzz::BuildCourseAround("opening1.txt", vx::fuzz::Bytes(data, size));
  return 0;
}
