#include "tools/vxlesson/lesson_writer.h"

#include <algorithm>

#include "formats/index_file.h"
#include "formats/lesson_codes.h"
#include "formats/menu_tree.h"
#include "formats/opening_screen.h"
#include "tools/vxlesson/course_layout.h"
#include "tools/vxlesson/glossary_parser.h"
#include "tools/vxlesson/row_packer.h"

namespace vx::vxlesson {

const char* const kMissingDefinition = "No definition has been written yet.";

namespace {

constexpr const char* kCrLf = "\r\n";
// The definition record begins with two characters that the tutor skips.
constexpr const char* kDefinitionLead = "~~";

std::string Line(const std::string& text) { return text + kCrLf; }

std::string QuestionBlock(const Page& page) {
  // The renderer puts the line after the position line into the slot before
  // it: so A1..An-1, a filler, the position line and An give n answers in order.
  std::string block;
  const size_t n = page.answers.size();
  if (n == 0) return block;  // refused already; the layout goes on for its own checks
  for (size_t i = 0; i + 1 < n; ++i) block += Line(page.answers[i]);
  block += Line("-");
  block += Line("& " + std::to_string(page.field_row + 1) + " " + std::to_string(page.field_column + 1));
  block += Line(page.answers[n - 1]);
  return block;
}

std::string KeyboardLines(const Page& page, const KeyboardBlock& kb) {
  // Slots 1 to 4: choices, the length of variant 2, of variant 1, of variant 3.
  std::string block;
  block += Line(std::to_string(kb.choices));
  block += Line(std::to_string(kb.lengths[1]));
  block += Line(std::to_string(kb.lengths[0]));
  block += Line("-");
  block += Line("& " + std::to_string(page.field_row + 1) + " " + std::to_string(page.field_column + 1));
  block += Line(std::to_string(kb.lengths[2]));
  return block;
}

}  // namespace

std::string PageBytes(const Page& page, const KeyboardBlock& keyboard, LessonStats* stats) {
  const int start = page.continue_row == 0 ? 160 : (page.continue_row - 1) * 160;
  const int clear = page.continue_row == 0 ? 320 : page.continue_row * 160;
  std::string body;
  Role role = Role::kText;
  for (const PageRow& row : page.rows) {
    if (row.stop) {
      body.push_back(static_cast<char>(kRowStartMark));
      continue;
    }
    const std::string packed = PackPageRow(row.cells, &role);
    body += packed;
    body += kCrLf;
    stats->text_cells += static_cast<long>(row.cells.size()) + 1;
    stats->packed_bytes += static_cast<long>(packed.size()) + 1;
  }
  body.push_back(static_cast<char>(kEndMark));
  body += kCrLf;

  std::string out = std::to_string(start) + " " + std::to_string(clear);
  switch (page.type) {
    case PageType::kQuestion: out += " Q\r\n" + QuestionBlock(page); break;
    case PageType::kKeyboard: out += " K\r\n" + KeyboardLines(page, keyboard); break;
    case PageType::kPlain:
      // A line end right after the clear offset is the empty first row;
      // anything else needs the two skipped characters first.
      if (body[0] != '\r') out += " ~";
      break;
  }
  ++stats->pages;
  return out + body;
}

namespace {

class LessonWriter {
 public:
  LessonWriter(const Course& course, const std::string& name, Diagnostics& diags, CompiledLesson* out)
      : course_(course), name_(name), diags_(diags), out_(out) {}

  bool Run() {
    FindTopics();
    PlanKeyboard();
    WriteOpening(0);
    WriteOpening(1);
    WriteTopics();
    WriteVariants();
    WriteDefinitions();
    if (diags_.has_errors()) return false;
    out_->ndx = EncodeIndex(out_->tables);
    return true;
  }

 private:
  void FindTopics() {
    for (const Topic& t : course_.topics) by_slot_[t.menu][t.position - 1] = &t;
    for (const Topic& t : course_.topics) {
      for (const Page& p : t.pages) {
        if (p.type != PageType::kKeyboard) continue;
        if (t.menu != kInstallMenu || t.position - 1 != kInstallItem)
          diags_.Error(p.file, p.line, 1,
                       "a keyboard page belongs in the \"Keyboard Installation\" topic (@topic 0 6)");
        else if (keyboard_page_ != nullptr)
          diags_.Error(p.file, p.line, 1, "a second keyboard page");
        else
          keyboard_page_ = &p;
      }
    }
    for (const Topic& v : course_.variants)
      for (const Page& p : v.pages)
        if (p.type == PageType::kKeyboard) diags_.Error(p.file, p.line, 1, "a keyboard page in a variant");
  }

  void PlanKeyboard() {
    int given = 0;
    for (int k = 0; k < 3; ++k) {
      const Topic& v = course_.variants[k];
      if (v.line == 0) continue;
      if (k != given) {
        diags_.Error(v.file, v.line, 1, "variants are numbered from 1 without gaps: variant " +
                                            std::to_string(given + 1) + " is missing");
      }
      ++given;
    }
    keyboard_.choices = given;
    const Topic* base = by_slot_[kKeyboardMenu][kKeyboardItem];
    if (given == 0) {
      if (keyboard_page_ != nullptr)
        diags_.Error(keyboard_page_->file, keyboard_page_->line, 1,
                     "a keyboard page needs at least one @variant to choose from");
      return;
    }
    if (base == nullptr) {
      diags_.Error(course_.variants[0].file, course_.variants[0].line, 1,
                   "keyboard variants need the Keyboard topic (@topic 1 3) to copy over");
      return;
    }
    if (keyboard_page_ == nullptr)
      diags_.Warning(name_, 0, 0, "keyboard variants are given but no keyboard page offers them");
    LessonStats scratch;
    size_t longest = TopicBytes(*base, &scratch).size();
    for (int k = 0; k < 3; ++k) {
      const Topic& v = course_.variants[k];
      if (v.line == 0) continue;
      if (v.pages.size() != base->pages.size()) {
        diags_.Error(v.file, v.line, 1,
                     "variant " + std::to_string(k + 1) + " has " + std::to_string(v.pages.size()) +
                         " pages: the Keyboard topic has " + std::to_string(base->pages.size()));
      }
      if (!v.pages.empty() && v.pages[0].continue_row != 0)
        diags_.Error(v.pages[0].file, v.pages[0].line, 1, "a variant's first page must start a fresh screen");
      longest = std::max(longest, TopicBytes(v, &scratch).size());
    }
    if (longest > static_cast<size_t>(kMaxVariantBytes)) {
      diags_.Error(base->file, base->line, 1,
                   "the Keyboard topic and its variants take " + std::to_string(longest) +
                       " bytes each: at most 14000");
    }
    padded_length_ = static_cast<int>(longest);
    for (int k = 0; k < given; ++k) keyboard_.lengths[k] = padded_length_;
  }

  std::string TopicBytes(const Topic& topic, LessonStats* stats) {
    std::string bytes;
    for (const Page& p : topic.pages) bytes += PageBytes(p, keyboard_, stats);
    return bytes;
  }

  // Blanks before the last line end bring a block to the common length; the
  // page reader skips them as white space before the next header.
  std::string Padded(std::string bytes) {
    if (padded_length_ > static_cast<int>(bytes.size()) && bytes.size() >= 2)
      bytes.insert(bytes.size() - 2, padded_length_ - bytes.size(), ' ');
    return bytes;
  }

  void WriteOpening(int screen) {
    const int32_t offset = static_cast<int32_t>(out_->txt.size());
    // The tutor reads screen 1 from one byte before its stored offset.
    out_->tables.opening_screen_offsets[screen] = screen == 0 ? offset + 1 : offset;
    out_->txt += EncodeOpeningScreen(course_.opening[screen]);
  }

  void WriteTopics() {
    const TreeOrder& order = OrderOfTree();
    std::vector<int32_t> offsets(order.topics.size(), 0);
    std::vector<int> counts(order.topics.size(), 0);
    for (size_t i = 0; i < order.topics.size(); ++i) {
      const TopicSlot slot = order.topics[i];
      const Topic* topic = by_slot_[slot.menu][slot.item];
      if (topic == nullptr) {
        diags_.Warning(name_, 0, 0, "no topic for item " + std::to_string(slot.item + 1) + " of menu " +
                                        std::to_string(slot.menu) + " (\"" +
                                        ItemAt(slot.menu, slot.item + 1).text + "\")");
        continue;
      }
      if (topic->pages.empty()) {
        diags_.Error(topic->file, topic->line, 1, "a topic needs at least one page");
        continue;
      }
      if (static_cast<int>(topic->pages.size()) > kMaxTopicPages)
        diags_.Error(topic->file, topic->line, 1, "a topic holds at most 274 pages");
      offsets[i] = static_cast<int32_t>(out_->txt.size());
      counts[i] = static_cast<int>(topic->pages.size());
      std::string bytes = TopicBytes(*topic, &out_->stats);
      if (slot.menu == kKeyboardMenu && slot.item == kKeyboardItem) bytes = Padded(bytes);
      out_->txt += bytes;
      ++out_->stats.topics;
      out_->tables.topic_offsets[slot.menu][slot.item] = offsets[i];
      out_->tables.topic_page_counts[slot.menu][slot.item] = static_cast<int16_t>(counts[i]);
    }
    for (const SequenceSlot& seq : order.sequences) {
      int total = 0;
      int32_t first = 0;
      const Topic* first_topic = nullptr;
      for (int i = seq.first; i < seq.end; ++i) {
        if (counts[i] == 0) continue;
        if (first_topic == nullptr) {
          first = offsets[i];
          first_topic = by_slot_[order.topics[i].menu][order.topics[i].item];
        }
        total += counts[i];
      }
      if (total > kMaxTopicPages) {
        diags_.Error(first_topic->file, first_topic->line, 1,
                     "\"All topics in sequence\" of menu " + std::to_string(seq.menu) + " (\"" +
                         MenuTable[seq.menu].title + "\") would hold " + std::to_string(total) +
                         " pages: at most 274");
      }
      out_->tables.topic_offsets[seq.menu][0] = first;
      out_->tables.topic_page_counts[seq.menu][0] = static_cast<int16_t>(total);
    }
  }

  void WriteVariants() {
    for (int k = 0; k < keyboard_.choices; ++k) {
      out_->tables.topic_offsets[kInstallMenu][kVariantSlots[k]] = static_cast<int32_t>(out_->txt.size());
      LessonStats scratch;
      out_->txt += Padded(TopicBytes(course_.variants[k], &scratch));
    }
  }

  void WriteDefinitions() {
    for (int term = 0; term < kTermCount; ++term) {
      std::vector<std::string> lines = course_.definitions[term];
      if (!course_.has_definition[term]) {
        diags_.Warning(name_, 0, 0, "no definition for \"" + TermName(term) + "\"");
        lines = {kMissingDefinition};
      } else {
        ++out_->stats.definitions;
      }
      out_->tables.glossary_offsets[term] = static_cast<int32_t>(out_->txt.size());
      out_->txt += kDefinitionLead;
      for (const std::string& l : lines) {
        // The placeholder may stand for hundreds of terms: packed once.
        static const std::string packed_missing = PackDefinitionLine(kMissingDefinition);
        const std::string packed = course_.has_definition[term] ? PackDefinitionLine(l) : packed_missing;
        out_->txt += Line(packed);
        out_->stats.text_cells += static_cast<long>(l.size()) + 1;
        out_->stats.packed_bytes += static_cast<long>(packed.size()) + 1;
      }
      out_->txt.push_back(static_cast<char>(kEndMark));
      out_->txt += kCrLf;
    }
  }

  const Course& course_;
  const std::string& name_;
  Diagnostics& diags_;
  CompiledLesson* out_;
  const Topic* by_slot_[kMenuCount][kMaxItems] = {};
  const Page* keyboard_page_ = nullptr;
  KeyboardBlock keyboard_;
  int padded_length_ = 0;
};

}  // namespace

bool WriteLesson(const Course& course, const std::string& course_name, Diagnostics& diags,
                 CompiledLesson* out) {
  *out = CompiledLesson{};
  return LessonWriter(course, course_name, diags, out).Run();
}

}  // namespace vx::vxlesson
