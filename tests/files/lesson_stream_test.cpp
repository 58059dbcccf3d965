#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/data_file.h"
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

// read(2) calls made by this process so far (pread included).
long ReadCalls() {
  std::FILE* io = std::fopen("/proc/self/io", "r");
  long calls = -1;
  char name[32];
  long value = 0;
  while (io != nullptr && std::fscanf(io, "%31s %ld", name, &value) == 2) {
    if (std::string(name) == "syscr:") calls = value;
  }
  if (io != nullptr) std::fclose(io);
  return calls;
}

TEST(LessonStreamTest, SeeksWithinTheBlockHeldCostNoRead) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
  TempDir::Write("lesson", text);
  LessonStream stream;
  ASSERT_TRUE(stream.Open("lesson"));
  const long overhead = ReadCalls() - ReadCalls();  // what counting itself costs
  const long before = ReadCalls();
  // A page's way: its header, the page, the header of the next one, back.
  for (int32_t at : {200, 0, 350, 120, 200}) {
    ASSERT_TRUE(stream.Seek(at));
    EXPECT_EQ(stream.Tell(), at);
    EXPECT_GE(stream.Get(), 0);
  }
  const long reads = ReadCalls() - before + overhead;
  ASSERT_GE(before, 0) << "/proc/self/io names the read calls";
  EXPECT_EQ(reads, 2) << "one read at 200, one at 0; the rest from memory";
  ASSERT_TRUE(stream.Seek(0));
  EXPECT_EQ(ReadAll(stream).substr(0, 14), "line 0\nline 1\n");
}

TEST(LessonStreamTest, AReplacedFileIsReadAfreshAfterReopen) {
  // The keyboard installation writes a new lesson file and renames it over
  // the old one, then the stream moves onto it: nothing of the old file
  // that was held in memory may be read after that.
  TempDir dir;
  TempDir::Write("lesson", "old text here\r\n");
  LessonStream stream;
  ASSERT_TRUE(stream.Open("lesson"));
  EXPECT_EQ(stream.Get(), 'o');
  ASSERT_TRUE(stream.Seek(4));
  EXPECT_EQ(stream.Get(), 't');
  TempDir::Write("lesson.new", "new text here\r\n");
  ASSERT_EQ(std::rename("lesson.new", "lesson"), 0);
  ASSERT_TRUE(stream.Reopen());
  EXPECT_EQ(stream.Tell(), 5) << "the place is kept";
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
