/*
 * Ties the error stream to the output too, so earlier output comes before an error message.
 */
#include "shell/standard_streams.h"

namespace vx {

StandardStreams::StandardStreams() {
  in_.tie(&out_);
  err_.tie(&out_);
  err_.setf(std::ios_base::unitbuf);
}

}  // namespace vx
