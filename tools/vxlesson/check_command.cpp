#include "tools/vxlesson/check_command.h"

#include <algorithm>
#include <map>
#include <optional>
#include <cstdlib>
#include <set>
#include <utility>

#include "formats/lesson_codes.h"
#include "formats/page_decoder.h"
#include "formats/menu_tree.h"
#include "tools/vxlesson/course_layout.h"
#include "tools/vxlesson/definition_reader.h"
#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/index_parse.h"
#include "formats/definition.h"
#include "files/memory_source.h"
#include "formats/opening_screen.h"
#include "tools/vxlesson/page_reader.h"
#include "tools/vxlesson/source_text.h"
#include "vxtest/bank_files.h"

namespace vx::vxlesson {

namespace {

// Page geometry the checks rely on, by row and column.
constexpr int32_t kContinuationStart = Offset(3, 60);  // 600: a page starting here goes on from the one before
constexpr int32_t kLastRowStart = Offset(22, 0);       // 3520: the last start a page row can have
constexpr int32_t kLastClear = Offset(23, 0);          // 3680: the rule under the page area


// A run of pages that the index names: a topic, a sequence or a variant.
struct Entry {
  std::string name;
  int32_t offset = 0;
  int count = 0;
  bool sequence = false;
  std::vector<int32_t> page_offsets;
  std::vector<ReadPageResult> pages;
};

std::string TopicName(int menu, int item) {
  return "topic [" + std::to_string(menu) + "][" + std::to_string(item) + "] (\"" +
         ItemAt(menu, item + 1).text + "\")";
}

class LessonChecker {
 public:
  LessonChecker(const std::string& txt, const std::string& ndx) : txt_(txt), ndx_(ndx), definitions_(txt) {}

  std::vector<std::string> Run() {
    std::string problem;
    if (!ParseIndex(ndx_, &tables_, &problem)) {
      problems_.push_back("VXTUTOR.NDX: " + problem);
      return problems_;
    }
    CheckOpening(0, tables_.opening_screen_offsets[0] - 1);
    CheckOpening(1, tables_.opening_screen_offsets[1]);
    CollectEntries();
    for (Entry& e : entries_) ReadChain(&e);
    for (Entry& e : entries_) CheckEntry(e);
    CheckSequenceCounts();
    CheckKeyboard();
    for (int term = 0; term < kTermCount; ++term) CheckDefinition(term);
    return problems_;
  }

 private:
  void Problem(const std::string& text) { problems_.push_back("VXTUTOR.TXT: " + text); }

  // Where the next page header begins: past the white space the header
  // reading skips.
  int32_t NextHeader(int32_t pos) const {
    while (pos >= 0 && static_cast<size_t>(pos) < txt_.size()) {
      const char c = txt_[pos];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') break;
      ++pos;
    }
    return pos;
  }

  void CheckOpening(int screen, int32_t offset) {
    const std::string name = "opening screen " + std::to_string(screen + 1);
    if (offset < 0 || static_cast<size_t>(offset) >= txt_.size()) {
      Problem(name + ": offset " + std::to_string(offset) + " is outside the file");
      return;
    }
    MemorySource in(txt_);
    in.Seek(offset);
    const OpeningScreen read = DecodeOpeningScreen(in);
    int line = 0;
    for (const OpeningLine& l : read.lines) {
      if (!l.ended) break;
      ++line;
      if (l.length > static_cast<size_t>(kMaxRowCells))
        Problem(name + ", line " + std::to_string(line) + ": " + std::to_string(l.length) +
                " characters, at most 79");
    }
    if (!read.complete)
      Problem(name + " at offset " + std::to_string(offset) + " is short: the data ends in line " +
              std::to_string(line + 1) + " of 21");
  }

  void CollectEntries() {
    for (int slot : kVariantSlots)
      if (tables_.topic_offsets[kInstallMenu][slot] != 0)
        variant_starts_.insert(NextHeader(tables_.topic_offsets[kInstallMenu][slot]));
    for (int menu = 0; menu < kMenuCount; ++menu) {
      for (int item = 0; item < MenuTable[menu].item_count; ++item) {
        if (ItemAt(menu, item + 1).action != kActionTopic) continue;
        const int count = tables_.topic_page_counts[menu][item];
        if (count < 0 || count > kMaxTopicPages) {
          problems_.push_back("VXTUTOR.NDX: " + TopicName(menu, item) + " has " +
                              std::to_string(count) + " pages: 1 to 274 fit the page history");
          continue;
        }
        if (count == 0) continue;  // the tutor opens nothing
        Entry e;
        e.name = TopicName(menu, item);
        e.offset = tables_.topic_offsets[menu][item];
        e.count = count;
        e.sequence = item == 0 && menu != 0;
        entries_.push_back(e);
        starts_.insert(NextHeader(e.offset));
      }
    }
  }

  void ReadChain(Entry* e) {
    int32_t pos = e->offset;
    for (int k = 0; k < e->count; ++k) {
      ReadPageResult page = ReadPage(txt_, pos, kFullScreenLimit, false);
      e->page_offsets.push_back(pos);
      const bool ok = page.header_ok && page.stop == PageStop::kAtEndMark;
      const int32_t end = page.end;
      if (ok) ranges_[NextHeader(pos)] = end;
      e->pages.push_back(std::move(page));
      if (!ok) break;
      pos = end;
    }
  }

  // The page of another run that `offset` falls inside, or -1.
  int32_t InsidePage(int32_t offset) const {
    const int32_t at = NextHeader(offset);
    for (const auto& [start, end] : ranges_)
      if (start < at && at < end) return start;
    return -1;
  }

  void CheckEntry(const Entry& e) {
    const std::string where = e.name + " at offset " + std::to_string(e.offset);
    if (e.offset < 0 || static_cast<size_t>(e.offset) >= txt_.size()) {
      Problem(where + ": the offset is outside the file");
      return;
    }
    const int32_t inside = InsidePage(e.offset);
    if (inside >= 0) {
      Problem(where + ": the offset points into the middle of the page at offset " +
              std::to_string(inside));
      return;
    }
    // Paging back or resuming inside a topic whose first page continues a
    // screen would walk back into the topic before it.
    if (!e.pages.empty() && e.pages[0].header_ok && e.pages[0].start >= kContinuationStart)
      Problem(where + ": the first page continues a screen instead of starting a fresh one");
    for (size_t k = 0; k < e.pages.size(); ++k) {
      const std::string page_name =
          e.name + ", page " + std::to_string(k + 1) + " at offset " + std::to_string(e.page_offsets[k]);
      if (!CheckPage(e.pages[k], page_name, k == 0)) return;
      const int32_t at = NextHeader(e.page_offsets[k]);
      if (k > 0 && !e.sequence && (starts_.count(at) != 0 || variant_starts_.count(at) != 0)) {
        Problem(e.name + ": page count " + std::to_string(e.count) + " runs into another topic at page " +
                std::to_string(k + 1) + " (offset " + std::to_string(e.page_offsets[k]) + ")");
        return;
      }
    }
    const int32_t next = NextHeader(e.pages.back().end);
    if (starts_.count(next) == 0 && variant_starts_.count(next) == 0) {
      const ReadPageResult after = ReadPage(txt_, next, kFullScreenLimit, false);
      if (after.header_ok && PlausibleHeader(after) && after.stop == PageStop::kAtEndMark)
        Problem(e.name + ": page count " + std::to_string(e.count) +
                " is short: another page follows at offset " + std::to_string(next));
    }
  }

  // Each "All topics in sequence" runs over the topics of its menu and
  // submenus: its count is theirs together and it starts where the first does.
  void CheckSequenceCounts() {
    const TreeOrder& order = OrderOfTree();
    for (const SequenceSlot& seq : order.sequences) {
      int total = 0;
      int32_t first = -1;
      for (int i = seq.first; i < seq.end; ++i) {
        const TopicSlot t = order.topics[i];
        const int count = tables_.topic_page_counts[t.menu][t.item];
        if (count <= 0) continue;
        if (first < 0) first = tables_.topic_offsets[t.menu][t.item];
        total += count;
      }
      const int count = tables_.topic_page_counts[seq.menu][0];
      if (count != total)
        Problem(TopicName(seq.menu, 0) + ": " + std::to_string(count) +
                " pages, but the topics of its menu and submenus hold " + std::to_string(total));
      else if (total > 0 && NextHeader(tables_.topic_offsets[seq.menu][0]) != NextHeader(first))
        Problem(TopicName(seq.menu, 0) + ": starts at offset " +
                std::to_string(tables_.topic_offsets[seq.menu][0]) + ", not at its first topic's " +
                std::to_string(first));
    }
  }

  static bool PlausibleHeader(const ReadPageResult& p) {
    return p.start >= 0 && p.start <= kLastRowStart && p.clear >= 0 && p.clear <= kLastClear;
  }

  // False when the page cannot be followed further.
  bool CheckPage(const ReadPageResult& p, const std::string& name, bool first) {
    if (!p.header_ok || !PlausibleHeader(p)) {
      Problem(name + ": " + (first ? "the offset does not point at a page header"
                                   : "no page header where the page should begin"));
      return false;
    }
    if (p.stop == PageStop::kAtScreenLimit) {
      Problem(name + ": the page ends at the screen limit, not at its end mark");
      return false;
    }
    if (p.stop == PageStop::kAtEndOfData) {
      Problem(name + ": the file ends inside the page");
      return false;
    }
    for (size_t r = 0; r < p.rows.size(); ++r)
      if (p.rows[r].too_wide)
        Problem(name + ": row " + std::to_string(r + 1) + " is wider than 79 cells");
    if (p.type != PageType::kPlain && !p.position_line)
      Problem(name + ": the question block has no position line: the field stays where the last "
                     "question page put it");
    if (p.type == PageType::kQuestion) CheckQuestion(p, name);
    if (p.type == PageType::kKeyboard) keyboard_page_ = p;
    return true;
  }

  void CheckQuestion(const ReadPageResult& p, const std::string& name) {
    if (p.field_column < 18)
      Problem(name + ": the answer field is in column " + std::to_string(p.field_column) +
              ": below 18 its labels do not fit");
    for (const std::string& answer : p.slots) {
      if (answer.size() > static_cast<size_t>(kAnswerCapacity))
        Problem(name + ": the answer \"" + answer + "\" is longer than the 42-cell field");
      if (std::any_of(answer.begin(), answer.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        Problem(name + ": the answer \"" + answer + "\" has small letters and can never match");
    }
  }

  void CheckKeyboard();
  void CheckDefinition(int term);

  const std::string& txt_;
  const std::string& ndx_;
  DefinitionReader definitions_;
  TopicTables tables_;
  std::vector<std::string> problems_;
  std::vector<Entry> entries_;
  std::set<int32_t> starts_;
  std::set<int32_t> variant_starts_;
  std::map<int32_t, int32_t> ranges_;
  std::optional<ReadPageResult> keyboard_page_;
};

void LessonChecker::CheckKeyboard() {
  if (!keyboard_page_) return;
  const std::vector<std::string>& slots = keyboard_page_->slots;
  const auto number = [&](size_t slot) { return slot <= slots.size() ? std::atol(slots[slot - 1].c_str()) : 0L; };
  const long choices = number(1);
  if (choices < 1 || choices > 3) {
    Problem("the keyboard page offers " + std::to_string(choices) + " choices: 1 to 3 can be copied");
    return;
  }
  // Choice d's length stands in slot 3 (d = 1), 2 (d = 2) or 4 (d = 3).
  const size_t length_slot[3] = {3, 2, 4};
  const int32_t keyboard = tables_.topic_offsets[kKeyboardMenu][kKeyboardItem];
  const int keyboard_pages = tables_.topic_page_counts[kKeyboardMenu][kKeyboardItem];
  long keyboard_length = -1;
  for (const Entry& e : entries_) {
    if (e.offset == keyboard && !e.sequence && !e.pages.empty() &&
        e.pages.back().stop == PageStop::kAtEndMark && static_cast<int>(e.pages.size()) == e.count)
      keyboard_length = NextHeader(e.pages.back().end) - keyboard;
  }
  long first_length = -1;
  for (int d = 1; d <= choices; ++d) {
    const std::string name = "keyboard variant " + std::to_string(d);
    const int32_t source = tables_.topic_offsets[kInstallMenu][kVariantSlots[d - 1]];
    const long length = number(length_slot[d - 1]);
    if (length > kMaxVariantBytes || length <= 0) {
      Problem(name + " is " + std::to_string(length) + " bytes: 1 to 14000 can be copied");
      continue;
    }
    if (source < 0 || static_cast<size_t>(source) + static_cast<size_t>(length) > txt_.size()) {
      Problem(name + " at offset " + std::to_string(source) + " runs past the end of the file");
      continue;
    }
    if (first_length < 0) first_length = length;
    if (length != first_length)
      Problem(name + " is " + std::to_string(length) + " bytes, variant 1 " +
              std::to_string(first_length) + ": copying one over another would leave stray bytes");
    if (keyboard_length >= 0 && length != keyboard_length)
      Problem(name + " is " + std::to_string(length) + " bytes but the Keyboard topic's place holds " +
              std::to_string(keyboard_length));
    int pages = 0;
    int32_t pos = source;
    while (NextHeader(pos) < source + length) {
      const ReadPageResult p = ReadPage(txt_, pos, kFullScreenLimit, false);
      if (!CheckPage(p, name + ", page " + std::to_string(pages + 1) + " at offset " + std::to_string(pos),
                     pages == 0))
        break;
      ++pages;
      pos = p.end;
    }
    if (pos > source + length)
      Problem(name + ": its last page runs past its length of " + std::to_string(length) + " bytes");
    if (pages != keyboard_pages)
      Problem(name + " has " + std::to_string(pages) + " pages, the Keyboard topic " +
              std::to_string(keyboard_pages));
  }
}

void LessonChecker::CheckDefinition(int term) {
  const int32_t offset = tables_.glossary_offsets[term];
  const std::string name = "definition of \"" + TermName(term) + "\" at offset " + std::to_string(offset);
  if (offset < 0 || static_cast<size_t>(offset) + 2 > txt_.size()) {
    Problem(name + ": the offset is outside the file");
    return;
  }
  if (txt_[offset] == '\r' || txt_[offset + 1] == '\r')
    Problem(name + ": a CR among the two skipped characters shifts the text");
  const Definition d = definitions_.At(offset);
  int lines = 0;
  for (const std::string& line : d.lines) {
    ++lines;
    if (line.size() > 46)
      Problem(name + ": line " + std::to_string(lines) + " is " + std::to_string(line.size()) +
              " characters wide, the pane 46");
  }
  if (!d.complete) {
    Problem(name + ": the file ends inside the definition");
    return;
  }
  if (lines > 17) Problem(name + ": " + std::to_string(lines) + " lines, the pane holds 17");
  if (!d.unterminated.empty()) Problem(name + ": its last line has no line end and is not shown");
}

}  // namespace

std::vector<std::string> CheckLessonFiles(const std::string& txt, const std::string& ndx) {
  return LessonChecker(txt, ndx).Run();
}

int RunCheck(const std::filesystem::path& out_dir, std::ostream& out, std::ostream& err) {
  std::string txt, ndx;
  if (!ReadWholeFile(out_dir / "VXTUTOR.TXT", &txt) || !ReadWholeFile(out_dir / "VXTUTOR.NDX", &ndx)) {
    err << Printable(out_dir.string()) << ": cannot read VXTUTOR.TXT and VXTUTOR.NDX\n";
    return 1;
  }
  std::vector<std::string> problems = CheckLessonFiles(txt, ndx);
  std::string test_txt, test_ndx;
  if (ReadWholeFile(out_dir / "VXTEST.TXT", &test_txt) && ReadWholeFile(out_dir / "VXTEST.NDX", &test_ndx))
    testbank::CheckBanks(test_txt, test_ndx, &problems);
  for (const std::string& p : problems) out << Printable(p) << '\n';
  if (!problems.empty()) {
    err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
    return 1;
  }
  out << "vxlesson check: " << Printable(out_dir.string()) << " is clean\n";
  return 0;
}

}  // namespace vx::vxlesson
