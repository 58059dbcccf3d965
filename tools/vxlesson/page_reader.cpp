#include "tools/vxlesson/page_reader.h"


namespace vx::vxlesson {

const ColorScheme& ReaderScheme() {
  static const ColorScheme scheme{7, 15, 120, 14};
  return scheme;
}

bool RoleOfAttribute(uint8_t attr, Role* role) {
  const ColorScheme& s = ReaderScheme();
  const struct {
    int attr;
    Role role;
  } table[] = {
      {s.text, Role::kText},
      {s.selection, Role::kSelection},
      {(s.selection + 128) % 256, Role::kSelectionBlink},
      {s.cursor, Role::kCursor},
      {(s.cursor + 128) % 256, Role::kCursorBlink},
  };
  for (const auto& e : table) {
    if (e.attr == attr) {
      *role = e.role;
      return true;
    }
  }
  return false;
}

namespace {

std::string WithoutLineEnd(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

// Every row the decoder finishes, stored on the screen or not.
class RowCollector : public RowObserver {
 public:
  explicit RowCollector(ReadPageResult* page) : page_(page) {}
  void Row(const WorkingRow& row, int cells_before_line_end, int32_t, bool) override {
    ReadRow done;
    done.too_wide = cells_before_line_end >= 80;
    done.cells.assign(row.cells, row.cells + row.count);
    done.after_stop = after_stop_;
    page_->rows.push_back(std::move(done));
    after_stop_ = false;
  }
  void RowStartMark() override { after_stop_ = true; }
  bool after_stop() const { return after_stop_; }

 private:
  ReadPageResult* page_;
  bool after_stop_ = false;
};

}  // namespace

ReadPageResult ReadPage(const std::string& file, int32_t offset, int16_t screen_limit, bool base) {
  ReadPageResult page;
  MemorySource in(file);
  in.Seek(offset);
  // The tutor's own decoder: what is checked and unpacked is what the tutor shows.
  DecodedQuestion question;
  RowCollector rows(&page);
  const DecodedPage decoded = DecodePage(in, screen_limit, base ? RenderMode::kBase : RenderMode::kFull,
                                         ReaderScheme(), question, &rows);
  page.start = decoded.header.start;
  page.clear = decoded.header.clear;
  if (!decoded.header.complete) {
    // A page without its two numbers is reported as such and read no further.
    page.rows.clear();
    return page;
  }
  page.header_ok = true;
  if (decoded.block.kind != PageKind::kPlain) {
    page.type = decoded.block.kind == PageKind::kQuestion ? PageType::kQuestion : PageType::kKeyboard;
    for (int i = 1; i <= question.answer_count; ++i) page.slots.push_back(WithoutLineEnd(question.answer_lines[i]));
  }
  page.position_line = decoded.block.position_line;
  if (page.position_line) {
    page.field_row = question.answer_row;
    page.field_column = question.answer_column;
  }
  page.stop = decoded.stop;
  page.stop_at_end = rows.after_stop();
  page.end = in.Tell();
  return page;
}

}  // namespace vx::vxlesson
