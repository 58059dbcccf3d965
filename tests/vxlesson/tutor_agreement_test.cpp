// The tutor and `vxlesson check` read the same bytes the same way: the same
// inputs go through the tutor's path (files on disk, the renderer) and the
// tool's (bytes in memory), and what each took from them is compared.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "console/key_codes.h"
#include "formats/index_file.h"
#include "lesson/page_renderer.h"
#include "tests/lesson/lesson_fixture.h"
#include "tests/shell/temp_dir.h"
#include "tests/support/headless_tutor.h"
#include "tools/vxlesson/index_parse.h"
#include "tools/vxlesson/page_reader.h"
#include "shell/tutor_parts.h"

namespace vx {
namespace {

bool SameTables(const TopicTables& a, const TopicTables& b) {
  return std::equal(&a.topic_offsets[0][0], &a.topic_offsets[0][0] + kMenuCount * kMaxItems, &b.topic_offsets[0][0]) &&
         std::equal(&a.topic_page_counts[0][0], &a.topic_page_counts[0][0] + kMenuCount * kMaxItems,
                    &b.topic_page_counts[0][0]) &&
         std::equal(std::begin(a.glossary_offsets), std::end(a.glossary_offsets), std::begin(b.glossary_offsets)) &&
         std::equal(std::begin(a.opening_screen_offsets), std::end(a.opening_screen_offsets),
                    std::begin(b.opening_screen_offsets));
}

// The tutor's reading: the file VXTUTOR.NDX opened and read at start-up.
TopicTables TutorReads(const std::string& text) {
  testing::TempDir dir;
  testing::TempDir::Write("VXTUTOR.NDX", text);
  DataFile file;
  EXPECT_TRUE(file.Open("VXTUTOR.NDX", "r"));
  TopicTables tables;
  ReadIndex(file, tables);
  return tables;
}

// 916 values; `between` goes after each.
std::string Index(const std::string& first, const std::string& between) {
  std::string text = first;
  for (int i = 1; i < kIndexValueCount; ++i) text.append(between).append(std::to_string(i % 97));
  return text;
}

TEST(TutorAndCheckAgree, OnIndexTexts) {
  std::mt19937 rng(916);
  std::vector<std::string> texts = {
      Index("1", " "),
      Index("1-2", " "),  // the separator after 1 is '-': the next value is 2
      Index("1", "-"),
      Index("1", " -"),
      Index("7", "\r\n"),
      Index("3", "\t+"),
      Index("5", "  ") + "\x1A" "99",
  };
  const std::string pieces[] = {" ", "-", "+", "\r\n", "\t", "  ", "x", "12", "-7", "\x1A"};
  for (int i = 0; i < 300; ++i) {
    std::string text;
    for (int k = 0; k < 916 + static_cast<int>(rng() % 4); ++k) {
      text.append(std::to_string(rng() % 100000));
      text.append(rng() % 50 == 0 ? pieces[rng() % 10] : pieces[rng() % 4]);
    }
    texts.push_back(text);
  }
  int complete = 0;
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 40)));
    TopicTables checked;
    std::string problem;
    const TopicTables tutor = TutorReads(text);
    if (vxlesson::ParseIndex(text, &checked, &problem)) {
      ++complete;
      EXPECT_TRUE(SameTables(tutor, checked));
    } else {
      // The check refuses only what the tutor cannot read whole.
      TopicTables again;
      EXPECT_LT(DecodeIndex(text, again).values, kIndexValueCount) << problem;
    }
  }
  EXPECT_GT(complete, 0);
  TopicTables one_two;
  std::string problem;
  ASSERT_TRUE(vxlesson::ParseIndex(Index("1-2", " "), &one_two, &problem)) << problem;
  EXPECT_EQ(one_two.topic_offsets[0][0], 1);
  EXPECT_EQ(one_two.topic_offsets[0][1], 2);
  EXPECT_EQ(TutorReads(Index("1-2", " ")).topic_offsets[0][1], 2);
}

std::string RandomPage(std::mt19937& rng) {
  static const std::string alphabet = std::string("0123456789 -\n\n\n\n###abc&QK& ") +
                                      "\xEB\xF0\xF2\xF4\xED\xF6\xF7\x80\x81\xFF\xA2\xE7";
  std::string page = std::to_string(static_cast<int>(rng() % 4000) - 200) + " " +
                     std::to_string(static_cast<int>(rng() % 4000));
  if (rng() % 2) page += rng() % 2 ? " Q\n" : " K\n";
  if (rng() % 3 == 0) page += "ANSWER\n& " + std::to_string(rng() % 30) + " " + std::to_string(rng() % 90) + "\n";
  for (int n = static_cast<int>(rng() % 300); n > 0; --n) page.push_back(alphabet[rng() % alphabet.size()]);
  return page;
}

TEST(TutorAndCheckAgree, OnPages) {
  std::mt19937 rng(3800);
  for (int i = 0; i < 300; ++i) {
    const std::string bytes = RandomPage(rng);
    SCOPED_TRACE(::testing::PrintToString(bytes));
    testing::HeadlessTutor h;
    testing::LessonFixture lesson({bytes});
    lesson.Install(h.tutor, 0, 0);
    h.tutor.topic.topic_pages = 1;
    h.tutor.question.answer_row = 0;  // no position line: the check reports none
    h.platform.PushKey(key::kEsc);  // leaves any field the page opens
    RenderPage(TopicOf(h.tutor), 0, 1, kFullScreenLimit, RenderMode::kFull);

    std::ifstream in(lesson.path(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const vxlesson::ReadPageResult page = vxlesson::ReadPage(file, 0, kFullScreenLimit, false);
    if (!page.header_ok) continue;  // the check stops at a broken header
    EXPECT_EQ(page.end, h.tutor.files.lesson.Tell()) << "where the next page begins";
    if (page.type == vxlesson::PageType::kPlain) continue;
    EXPECT_EQ(static_cast<int>(page.slots.size()), h.tutor.question.answer_count);
    for (size_t k = 0; k < page.slots.size(); ++k) {
      std::string line = h.tutor.question.answer_lines[k + 1];
      if (!line.empty() && line.back() == '\n') line.pop_back();
      EXPECT_EQ(page.slots[k], line) << "slot " << k + 1;
    }
    if (page.position_line) {
      EXPECT_EQ(page.field_row, h.tutor.question.answer_row);
      EXPECT_EQ(page.field_column, h.tutor.question.answer_column);
    } else {
      EXPECT_EQ(h.tutor.question.answer_row, 0) << "the tutor placed a field the check did not see";
    }
  }
}

}  // namespace
}  // namespace vx
