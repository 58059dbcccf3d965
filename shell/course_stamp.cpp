#include "shell/course_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "files/safe_file.h"

namespace vx {
namespace {

constexpr std::string_view kStampHead = "vxtutor course ";
// No course file comes near this; a larger one is not read whole.
constexpr size_t kLargestCourseFile = size_t{64} << 20;

long long Nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

InstalledFileFacts FactsOf(const char* name, const struct stat& st) {
  return {name, static_cast<long long>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::string TimeText(long long ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%09lld", ns / 1000000000LL, ns % 1000000000LL);
  return text;
}

// Reads one decimal number from the front of `text` ("" left when it ends).
bool TakeNumber(std::string_view* text, long long* value) {
  const char* end = text->data() + text->size();
  const auto [next, error] = std::from_chars(text->data(), end, *value);
  if (error != std::errc() || *value < 0) return false;
  text->remove_prefix(static_cast<size_t>(next - text->data()));
  return true;
}

bool TakeTime(std::string_view* text, long long* ns) {
  long long seconds = 0, fraction = 0;
  if (!TakeNumber(text, &seconds) || text->empty() || (*text)[0] != '.') return false;
  text->remove_prefix(1);
  const size_t digits = text->size();
  if (!TakeNumber(text, &fraction) || digits - text->size() != 9) return false;
  *ns = seconds * 1000000000LL + fraction;
  return true;
}

bool TakeWord(std::string_view* text, std::string_view word) {
  if (text->substr(0, word.size()) != word) return false;
  text->remove_prefix(word.size());
  return true;
}

bool ParseFileLine(std::string_view line, InstalledFileFacts* facts) {
  const size_t blank = line.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  facts->name = std::string(line.substr(0, blank));
  line.remove_prefix(blank + 1);
  return TakeNumber(&line, &facts->size) && TakeWord(&line, " ") && TakeTime(&line, &facts->modified_ns) &&
         TakeWord(&line, " ") && TakeTime(&line, &facts->changed_ns) && line.empty();
}

// One installed file whole, with what fstat says of it when opened.
bool ReadInstalledFile(const std::string& path, std::string* bytes, struct stat* st) {
  const int fd = OpenDataFileDescriptor(path, O_RDONLY);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, st) == 0;
  if (ok && static_cast<unsigned long long>(st->st_size) > kLargestCourseFile) {
    errno = EFBIG;
    ok = false;
  }
  size_t got = 0;
  if (ok) bytes->resize(static_cast<size_t>(st->st_size));
  while (ok && got < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;  // a file that shrank meanwhile ends early
      break;
    }
    got += static_cast<size_t>(n);
  }
  bytes->resize(got);
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

}  // namespace

void CourseHash::Mix(std::string_view bytes) {
  for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
}

void CourseHash::Add(std::string_view name, std::string_view bytes) {
  Mix(name);
  Mix(std::to_string(bytes.size()));
  Mix(bytes);
}

std::string FormatCourseStamp(const CourseStampText& stamp) {
  char head[40];
  std::snprintf(head, sizeof head, "%016llx\n", static_cast<unsigned long long>(stamp.hash));
  std::string text = std::string(kStampHead) + head;
  for (const InstalledFileFacts& file : stamp.files)
    text += file.name + " " + std::to_string(file.size) + " " + TimeText(file.modified_ns) + " " +
            TimeText(file.changed_ns) + "\n";
  return text;
}

bool ParseCourseStamp(std::string_view text, CourseStampText* stamp) {
  *stamp = CourseStampText{};
  if (!TakeWord(&text, kStampHead) || text.size() < 17 || text[16] != '\n') return false;
  const std::string_view hex = text.substr(0, 16);
  if (hex.find_first_not_of("0123456789abcdef") != std::string_view::npos) return false;
  std::from_chars(hex.data(), hex.data() + hex.size(), stamp->hash, 16);
  text.remove_prefix(17);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    InstalledFileFacts facts;
    if (!ParseFileLine(text.substr(0, end), &facts)) return false;
    stamp->files.push_back(std::move(facts));
    text.remove_prefix(end + 1);
  }
  return true;
}

std::vector<InstalledFileFacts> InstalledFacts(const std::string& course) {
  std::vector<InstalledFileFacts> facts;
  for (const char* name : kCourseFiles) {
    struct stat st;
    if (::stat((course + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) facts.push_back(FactsOf(name, st));
  }
  return facts;
}

bool StampInstalledCourse(const std::string& course, CourseStampText* stamp, std::vector<CourseFileBytes>* files) {
  *stamp = CourseStampText{};
  if (files != nullptr) files->clear();
  CourseHash hash;
  for (const char* name : kCourseFiles) {
    const std::string path = course + "/" + name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string bytes;
    if (!ReadInstalledFile(path, &bytes, &st)) return false;
    hash.Add(name, bytes);
    stamp->files.push_back(FactsOf(name, st));
    if (files != nullptr) files->push_back({name, std::move(bytes)});
  }
  stamp->hash = hash.value();
  return true;
}

StampMatch MatchCourseStamp(std::string_view stamp_text, const std::string& course, CourseStampText* now) {
  CourseStampText kept;
  if (!ParseCourseStamp(stamp_text, &kept)) return StampMatch::kOtherCourse;
  if (!kept.files.empty() && kept.files == InstalledFacts(course)) return StampMatch::kSameCourse;
  // The times differ (a reinstall, a copy, or a new course) or the stamp is
  // of the earlier form: the bytes decide.
  if (!StampInstalledCourse(course, now) || now->hash != kept.hash) return StampMatch::kOtherCourse;
  return StampMatch::kSameCourseRestamp;
}

}  // namespace vx
