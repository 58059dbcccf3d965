#pragma once
// A lesson file built by hand for tests. Pages are given as the bytes the
// tutor reads (line ends as '\n'); the file is written with CR LF line ends
// into a fresh temporary directory that goes away with the fixture.
//
//   LessonFixture lesson({"160 320\nFirst\n\xEB", "\n160 320\nSecond\n\xEB"});
//   lesson.Install(h.tutor, 4, 0);      // topic [4][0]: both pages
//   lesson.offset(1)                    // stored offset of the second page
//
// Read-only use by other areas' tests is welcome; keep it small.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/tutor.h"

namespace vx::testing {

class LessonFixture {
 public:
  explicit LessonFixture(const std::vector<std::string>& pages);
  ~LessonFixture();
  LessonFixture(const LessonFixture&) = delete;
  LessonFixture& operator=(const LessonFixture&) = delete;

  const std::string& path() const { return path_; }
  const std::filesystem::path& dir() const { return dir_; }
  // Stored offset (CRs counted) of page i, counted from 0.
  int32_t offset(int i) const { return offsets_.at(static_cast<size_t>(i)); }
  int32_t size() const { return size_; }

  // Opens the file as tutor.files.lesson (and lesson_path) and makes topic
  // [menu][item] start at page `first` with `pages` pages (-1: all from first).
  void Install(Tutor& tutor, int menu, int item, int first = 0, int pages = -1) const;

 private:
  std::filesystem::path dir_;
  std::string path_;
  std::vector<int32_t> offsets_;
  int32_t size_ = 0;
};

namespace lesson_fixture_detail {

inline std::filesystem::path FreshDirectory() {
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("vx_lesson_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string WithCrLf(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace lesson_fixture_detail

inline LessonFixture::LessonFixture(const std::vector<std::string>& pages)
    : dir_(lesson_fixture_detail::FreshDirectory()), path_((dir_ / "VXTUTOR.TXT").string()) {
  std::string stored;
  for (const std::string& page : pages) {
    offsets_.push_back(static_cast<int32_t>(stored.size()));
    stored += lesson_fixture_detail::WithCrLf(page);
  }
  size_ = static_cast<int32_t>(stored.size());
  std::ofstream out(path_, std::ios::binary);
  out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  if (!out) throw std::runtime_error("cannot write " + path_);
}

inline LessonFixture::~LessonFixture() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

inline void LessonFixture::Install(Tutor& tutor, int menu, int item, int first, int pages) const {
  tutor.files.lesson.Close();
  if (!tutor.files.lesson.Open(path_)) throw std::runtime_error("cannot open " + path_);
  tutor.files.lesson_path = path_;
  tutor.files.tables.topic_offsets[menu][item] = offset(first);
  tutor.files.tables.topic_page_counts[menu][item] =
      static_cast<int16_t>(pages >= 0 ? pages : static_cast<int>(offsets_.size()) - first);
}

}  // namespace vx::testing
