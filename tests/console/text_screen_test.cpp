#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"

namespace vx {
namespace {

TEST(TextScreenTest, PutTextWithCountWritesTheTerminatingZero) {
  TextScreen screen;
  const std::string text(79, 'x');
  screen.Block(text.c_str(), Offset(24, 0), kPutTextCount, 80, 15);
  EXPECT_EQ(screen.Char(24, 79), 0);
  EXPECT_EQ(screen.Attr(24, 79), 15);
  EXPECT_EQ(testing::RowText(screen, 24), std::string(79, 'x') + " ");
}

}  // namespace
}  // namespace vx
