#include "questions/edit_field.h"

#include <cstring>

#include "console/key_codes.h"
#include "console/screen_frame.h"

namespace vx {
namespace {

// One running field. Invariants: 0 <= cursor < capacity, length <= capacity,
// cursor <= length, buffer[length] == 0.
class Field {
 public:
  Field(Console& con, const ColorScheme& colors, char* buffer, int capacity, int row, int column, int attr)
      : con_(con), colors_(colors), text_(buffer), capacity_(capacity), row_(row - 1), column_(column - 1),
        attr_(attr) {}

  FieldEnd Run();

 private:
  Console& con() { return con_; }
  int CellOffset(int position) const { return Offset(row_, column_ + position); }
  void PlaceCursor() { con().MoveCursor(row_, column_ + cursor_); }
  void Rewrite();
  void ClearAndRewrite();
  void Type(char c);
  void Backspace();
  void Delete();
  void Insert();
  void Right();
  FieldEnd Enter();
  FieldEnd Leave(FieldEnd end);

  Console& con_;
  const ColorScheme& colors_;
  char* text_;
  int capacity_;
  int row_;     // 0-based
  int column_;  // 0-based
  int attr_;
  int length_ = 0;
  int cursor_ = 0;
};

void Field::Rewrite() {
  if (length_ > 0) con().PutText(CellOffset(0), text_, static_cast<uint16_t>(length_), attr_);
}

void Field::ClearAndRewrite() {
  con().ClearWindow(row_, column_, row_, column_ + FieldWidth(capacity_), attr_);
  Rewrite();
}

void Field::Type(char c) {
  con().PutText(CellOffset(cursor_), &c, 1, attr_);
  text_[cursor_] = c;
  if (cursor_ == length_) text_[++length_] = '\0';
  ++cursor_;
  // The cursor stays on the last cell; the next character replaces the one there.
  if (cursor_ == capacity_) --cursor_;
}

void Field::Backspace() {
  if (cursor_ == 0) return;
  if (cursor_ == length_) {
    con().PutText(CellOffset(cursor_ - 1), " ", attr_);
    text_[--length_] = '\0';
  } else {
    std::memmove(text_ + cursor_ - 1, text_ + cursor_, static_cast<size_t>(length_ - cursor_ + 1));
    --length_;
    ClearAndRewrite();
  }
  --cursor_;
}

void Field::Delete() {
  if (cursor_ == 0 || cursor_ >= length_) return;
  std::memmove(text_ + cursor_, text_ + cursor_ + 1, static_cast<size_t>(length_ - cursor_));
  --length_;
  ClearAndRewrite();
}

// A full field takes no blank: the text would grow past the capacity.
void Field::Insert() {
  if (cursor_ >= length_ || length_ >= capacity_) return;
  std::memmove(text_ + cursor_ + 1, text_ + cursor_, static_cast<size_t>(length_ - cursor_ + 1));
  text_[cursor_] = ' ';
  ++length_;
  Rewrite();
  ++cursor_;
}

// Right stops behind the last character, and on the last cell of a full field.
void Field::Right() {
  if (cursor_ < length_ && cursor_ + 1 < capacity_) ++cursor_;
}

FieldEnd Field::Leave(FieldEnd end) {
  con().SetCursorVisible(0);
  return end;
}

FieldEnd Field::Enter() {
  if (capacity_ > 1) {
    text_[length_] = '\n';
    text_[length_ + 1] = '\0';
  }
  con().SetCursorVisible(0);
  for (char* p = text_; *p != '\0'; ++p)
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return FieldEnd::kEntered;
}

FieldEnd Field::Run() {
  std::memset(text_, 0, static_cast<size_t>(capacity_));
  con().PutAttr(CellOffset(0), static_cast<uint16_t>(FieldWidth(capacity_)), attr_);
  con().SetCursorVisible(1);
  // F1 and F10 as on the page around the field. The cursor is hidden
  // meanwhile, so it never blinks inside the glossary or the quit box; F1
  // leaves the glossary's help line behind, so the page's comes back.
  SharedKeyScope shared = SharedKeysOf(HelpLineId::kPage, KeyPlace::kTopic);
  shared.before = [this] { con().SetCursorVisible(0); };
  shared.after = [this](int key) {
    if (key == key::kF1) DrawPageHelp(con(), colors_);
    con().SetCursorVisible(1);
    PlaceCursor();
  };
  const SharedKeysLive live(con(), shared);
  for (;;) {
    PlaceCursor();
    const int key = con().ReadKey();
    switch (key) {
      case key::kEnter: case key::kCtrlEnter: case 255: return Enter();
      case key::kEsc:
        text_[0] = '\0';
        return Leave(FieldEnd::kEsc);
      case key::kPgUp: return Leave(FieldEnd::kPgUp);
      case key::kPgDn: return Leave(FieldEnd::kPgDn);
      case key::kLeft: if (cursor_ > 0) --cursor_; break;
      case key::kRight: Right(); break;
      case key::kBackspace: Backspace(); break;
      case key::kDel: Delete(); break;
      case key::kIns: Insert(); break;
      default:
        if (key >= 1 && key <= 127) Type(static_cast<char>(key));
        break;  // 0 and 128 to 254 are ignored
    }
  }
}

}  // namespace

int KeyOf(FieldEnd end) {
  switch (end) {
    case FieldEnd::kEsc: return key::kEsc;
    case FieldEnd::kPgUp: return key::kPgUp;
    case FieldEnd::kPgDn: return key::kPgDn;
    case FieldEnd::kEntered: break;
  }
  return key::kEnter;
}

FieldEnd EditField(Console& con, const ColorScheme& colors, char* buffer, int capacity, int row, int column,
                   int attr) {
  if (capacity < 1) capacity = 1;
  return Field(con, colors, buffer, capacity, row, column, attr).Run();
}

}  // namespace vx
