#pragma once
// The cells under a box, saved when the box opens and put back when it goes:
// every box that gives its cells back (the yes/no boxes, the question boxes,
// the glossary window) keeps them in one of these.
#include <cstdint>
#include <exception>
#include <vector>

#include "console/console.h"

namespace vx {

class SavedRegion {
 public:
  // `rows` rows of `cells` cells from (row, column).
  SavedRegion(Console& con, int row, int column, int rows, int cells)
      : con_(con), row_(row), column_(column), rows_(rows), bytes_(static_cast<uint16_t>(2 * cells)),
        saved_(static_cast<size_t>(rows) * bytes_), exceptions_(std::uncaught_exceptions()) {
    for (int r = 0; r < rows_; ++r) con_.SaveBlock(&saved_[Index(r)], Offset(row_ + r, column_), bytes_);
  }
  // A box left by an exception (the way out of the program, or a test's
  // script running out) leaves the screen as it stands.
  ~SavedRegion() {
    if (std::uncaught_exceptions() > exceptions_) return;
    for (int r = 0; r < rows_; ++r) con_.RestoreBlock(&saved_[Index(r)], Offset(row_ + r, column_), bytes_);
  }
  SavedRegion(const SavedRegion&) = delete;
  SavedRegion& operator=(const SavedRegion&) = delete;

 private:
  size_t Index(int r) const { return static_cast<size_t>(r) * bytes_; }

  Console& con_;
  int row_;
  int column_;
  int rows_;
  uint16_t bytes_;
  std::vector<uint8_t> saved_;
  int exceptions_;
};

}  // namespace vx
