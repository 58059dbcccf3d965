#include "tools/vxlesson/page_reader.h"

#include <cstdio>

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

// The question block reader: slots from 1, ended by a position line (whose
// following line goes into the slot before it) or a line beginning with the
// page's letter.
void ReadBlock(MemorySource& in, char letter, ReadPageResult* page) {
  std::vector<std::string> slots(16);
  int n = 0;
  int count = 0;
  for (;;) {
    if (n >= 1 && !slots[n].empty() && slots[n][0] == letter) {
      count = n - 1;
      break;
    }
    ++n;
    slots[n] = in.ReadLine();
    if (!slots[n].empty() && slots[n][0] == '&') {
      int row = 0, column = 0;
      if (std::sscanf(slots[n].c_str() + 1, "%d %d", &row, &column) == 2) {
        page->position_line = true;
        page->field_row = row;
        page->field_column = column;
      }
      --n;
      slots[n] = in.ReadLine();
      count = n;
      break;
    }
    if (n == 15) {
      count = 15;
      break;
    }
  }
  for (int i = 1; i <= count; ++i) page->slots.push_back(WithoutLineEnd(slots[i]));
  if (count >= 1) page->type = letter == 'Q' ? PageType::kQuestion : PageType::kKeyboard;
}

}  // namespace

ReadPageResult ReadPage(const std::string& file, int32_t offset, int16_t screen_limit, bool base) {
  ReadPageResult page;
  MemorySource in(file);
  in.Seek(offset);
  if (!in.ReadInt(&page.start)) return page;
  in.Get();  // the separator
  if (!in.ReadInt(&page.clear)) return page;
  page.header_ok = true;

  int b = in.Get();
  if (b == ' ') {
    const int second = in.Get();
    if (second == 'Q' || second == 'K') {
      int c;
      do c = in.Get();
      while (c >= 0 && c != '\n');
      ReadBlock(in, static_cast<char>(second), &page);
    }
    b = in.Get();
  }

  const ColorScheme& colors = ReaderScheme();
  uint8_t attr = static_cast<uint8_t>(colors.text);
  WorkingRow row;
  int32_t row_offset = page.start;
  bool after_stop = false;
  for (;;) {
    if (b < 0) {
      page.stop = PageStop::kEndOfData;
      break;
    }
    if (b == kEndMark) {
      page.stop = PageStop::kEndMark;
      break;
    }
    if (static_cast<int16_t>(row_offset) >= screen_limit) {
      page.stop = PageStop::kScreenLimit;
      break;
    }
    if (b == kRowStartMark && row.count == 0) {
      if (base) {
        page.stop = PageStop::kRowStartMark;
        break;
      }
      after_stop = true;
    } else if (b == kLineEnd) {
      ReadRow done;
      done.too_wide = row.count >= 80;
      row.Append(' ', static_cast<uint8_t>(colors.text));
      done.cells.assign(row.cells, row.cells + row.count);
      done.after_stop = after_stop;
      page.rows.push_back(std::move(done));
      row_offset += 160;
      row = WorkingRow{};
      after_stop = false;
    } else {
      ExpandPageByte(static_cast<uint8_t>(b), in, &attr, row, colors);
    }
    b = in.Get();
  }
  page.stop_at_end = after_stop;
  page.end = in.Tell();
  return page;
}

}  // namespace vx::vxlesson
