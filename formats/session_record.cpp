#include "formats/session_record.h"

#include "files/memory_source.h"
#include "formats/menu_tree.h"

namespace vx {
namespace {

constexpr int kMaxPages = kPageHistorySize - 1;  // 274

void Append(std::string& text, long value) {
  text += std::to_string(value);
  text += ' ';
}

// A number in [low, high].
bool ReadInRange(MemorySource& file, int64_t low, int64_t high, int64_t* value) {
  return file.ReadInt64(value) && *value >= low && *value <= high;
}

}  // namespace

std::string EncodeSession(const SessionRecord& record) {
  std::string text;
  for (int selection : record.selections) Append(text, selection);
  const bool menu_ok = record.current_menu >= 0 && record.current_menu < kMenuCount;
  const int menu = menu_ok ? record.current_menu : 0;
  const int pages = menu_ok && record.current_page >= 0 && record.current_page <= kMaxPages
                        ? record.current_page
                        : 0;
  Append(text, pages);
  Append(text, menu);
  Append(text, record.selections[menu]);
  Append(text, record.topic_pages);
  for (int page = 1; page <= pages; ++page) Append(text, record.page_history[page]);
  return text;
}

bool ReadSession(DataFile& file, int32_t lesson_size, SessionRecord* record) {
  return DecodeSession(file.ReadAll(), lesson_size, record);
}

bool DecodeSession(std::string_view bytes, int32_t lesson_size, SessionRecord* record) {
  MemorySource file(bytes);
  *record = SessionRecord{};
  bool no_topic_mark = false;
  for (int menu = 0; menu < kMenuCount; ++menu) {
    int64_t value;
    if (!file.ReadInt64(&value)) return false;
    if (value == -1) {
      no_topic_mark = true;
    } else if (!IsValidSelection(menu, value)) {
      return false;
    }
    record->selections[menu] = static_cast<int>(value);
  }
  int64_t count;
  if (!ReadInRange(file, -1, kMaxPages, &count)) return false;
  if (count <= 0 || no_topic_mark) return true;

  int64_t menu, item, pages;
  if (!ReadInRange(file, 0, kMenuCount - 1, &menu)) return false;
  if (!file.ReadInt64(&item) || !IsValidSelection(static_cast<int>(menu), item)) return false;
  // The page loop ends a topic when its page count is reached; a count
  // below the saved page would let it run past the history.
  if (!ReadInRange(file, count, kMaxPages, &pages)) return false;
  for (int page = 1; page <= count; ++page) {
    int64_t offset;
    if (!ReadInRange(file, 0, int64_t{lesson_size} - 1, &offset)) return false;
    record->page_history[page] = static_cast<int32_t>(offset);
  }
  record->has_topic = true;
  record->current_page = static_cast<int>(count);
  record->current_menu = static_cast<int>(menu);
  record->topic_pages = static_cast<int>(pages);
  return true;
}

}  // namespace vx
