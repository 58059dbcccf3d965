#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/data_file.h"
#include "tests/shell/temp_dir.h"

namespace vx {
namespace {

using testing::TempDir;

std::string ReadAll(LessonStream& stream) {
  std::string out;
  for (int c = stream.Get(); c >= 0; c = stream.Get()) out.push_back(static_cast<char>(c));
  return out;
}

TEST(LessonStreamTest, DropsCarriageReturnsAndStopsAtCtrlZ) {
  struct Case { std::string stored; std::string read; };
  const Case cases[] = {
      {"ab\r\ncd\r\n", "ab\ncd\n"},
      {"a\rb\r\r\nc", "ab\nc"},
      {"one\ntwo\x1Athree", "one\ntwo"},
      {"\x1A", ""},
      {"", ""},
      {std::string("x\0y", 3), std::string("x\0y", 3)},  // a 0 byte is data
  };
  TempDir dir;
  for (const Case& c : cases) {
    TempDir::Write("lesson", c.stored);
    LessonStream stream;
    ASSERT_TRUE(stream.Open("lesson"));
    EXPECT_EQ(ReadAll(stream), c.read);
    EXPECT_EQ(stream.Get(), -1);  // the end stays the end
  }
}

TEST(LessonStreamTest, ASeekReadsBytesRewrittenUnderTheStream) {
  // The keyboard installation rewrites the lesson file through handles of
  // its own while this stream is open; a seek back must see the new bytes
  // even where the old ones still sit in the stream's buffer.
  TempDir dir;
  TempDir::Write("lesson", "old text here\r\n");
  LessonStream stream;
  ASSERT_TRUE(stream.Open("lesson"));
  EXPECT_EQ(stream.Get(), 'o');
  ASSERT_TRUE(stream.Seek(4));  // a seek inside the buffer: the C library now trusts it
  EXPECT_EQ(stream.Get(), 't');
  {
    std::FILE* writer = std::fopen("lesson", "r+b");
    ASSERT_NE(writer, nullptr);
    std::fputs("new", writer);
    std::fclose(writer);
  }
  ASSERT_TRUE(stream.Seek(0));
  EXPECT_EQ(ReadAll(stream), "new text here\n");
}

TEST(LessonStreamTest, PositionsCountTheStoredBytes) {
  TempDir dir;
  TempDir::Write("lesson", "ab\r\ncd\r\nef\x1Agh");
  LessonStream stream;
  ASSERT_TRUE(stream.Open("lesson"));
  EXPECT_EQ(stream.Size(), 13);
  EXPECT_EQ(stream.Get(), 'a');
  EXPECT_EQ(stream.Get(), 'b');
  EXPECT_EQ(stream.Get(), '\n');
  EXPECT_EQ(stream.Tell(), 4);  // past the CR and the LF
  EXPECT_EQ(stream.Get(), 'c');
  EXPECT_EQ(stream.Tell(), 5);
  // Seeking to a CR reads on from the next real character.
  ASSERT_TRUE(stream.Seek(6));
  EXPECT_EQ(stream.Get(), '\n');
  EXPECT_EQ(stream.Tell(), 8);
  ASSERT_TRUE(stream.Seek(8));
  EXPECT_EQ(ReadAll(stream), "ef");
  EXPECT_EQ(stream.Tell(), 10);  // standing on the Ctrl-Z
  ASSERT_TRUE(stream.Seek(11));  // past the Ctrl-Z the bytes are readable again
  EXPECT_EQ(ReadAll(stream), "gh");
  EXPECT_FALSE(stream.Seek(-1));
}

TEST(LessonStreamTest, ReadIntTakesSignsAndLeavesTheEndingCharacter) {
  TempDir dir;
  TempDir::Write("lesson", "  12\r\n-7 +3x 99");
  LessonStream stream;
  ASSERT_TRUE(stream.Open("lesson"));
  int32_t value = 0;
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, -7);
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(stream.Get(), 'x');
  ASSERT_TRUE(stream.ReadInt(&value));
  EXPECT_EQ(value, 99);
  EXPECT_FALSE(stream.ReadInt(&value));
}

TEST(LessonStreamTest, ADirectoryIsNotALessonFile) {
  TempDir dir;
  dir.Dir("VXTUTOR.TXT");
  LessonStream stream;
  EXPECT_FALSE(stream.Open("VXTUTOR.TXT"));
  DataFile file;
  EXPECT_FALSE(file.Open("VXTUTOR.TXT", "r"));
}

}  // namespace
}  // namespace vx
