#include "tools/vxlesson/lint_words.h"

#include "console/cp437.h"
#include "tools/vxlesson/lint_sources.h"

namespace vx::vxlesson {

namespace {

// Letters are ASCII and the accented letters of Latin-1 that the PC shows.
bool IsLetter(char32_t cp) {
  return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') ||
         (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7);
}

void Lower(std::string* word) {
  for (char& c : *word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Where a line's text starts, or npos for a line that holds none to check:
// comments and directives other than the choices. Names fixed by the
// tutor's menus (@topic, @term) are not the course's spelling, and accepted
// answers take what learners type, other spellings included.
size_t TextStart(const std::string& line, SourceKind kind) {
  if (kind == SourceKind::kOpening) return 0;
  if (line.empty()) return std::string::npos;
  if (line[0] == ';') return std::string::npos;
  if (line.rfind("@@", 0) == 0) return 1;
  if (line[0] != '@') return 0;
  for (const char* d : {"@right ", "@wrong "})
    if (line.rfind(d, 0) == 0) return std::char_traits<char>::length(d);
  return std::string::npos;
}

}  // namespace

std::vector<SourceWord> WordsOfLine(const std::string& line, SourceKind kind) {
  std::vector<SourceWord> words;
  size_t pos = TextStart(line, kind);
  if (pos == std::string::npos) return words;
  int column = static_cast<int>(pos) + 1;  // directives and "@@" are ASCII
  std::string word;
  int word_column = 0;
  const auto finish = [&] {
    // A possessive is spelt like its word.
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) word.resize(word.size() - 2);
    while (!word.empty() && word.back() == '\'') word.pop_back();
    // Single letters are drive letters, variables and list marks.
    if (word.size() > 1) {
      std::string lower = word;
      Lower(&lower);
      words.push_back(SourceWord{lower, word, word_column});
    }
    word.clear();
  };
  while (pos < line.size()) {
    // A colour mark takes no cell, so it does not end a word; "{{" is a '{'.
    if (kind == SourceKind::kTopics && line[pos] == '{' && pos + 1 < line.size()) {
      if (line[pos + 1] == '{') {
        finish();
        pos += 2;
        column += 2;
        continue;
      }
      if (pos + 2 < line.size() && line[pos + 2] == '}') {
        pos += 3;
        column += 3;
        continue;
      }
    }
    const size_t start = pos;
    const char32_t cp = DecodeUtf8(line, &pos);
    if (cp == static_cast<char32_t>(-1)) break;  // the build reports it
    // An apostrophe belongs to a word when a letter follows it: don't, PC's.
    const bool apostrophe = cp == U'\'' && !word.empty() && pos < line.size() &&
                            IsLetter(static_cast<unsigned char>(line[pos]));
    if (IsLetter(cp) || apostrophe) {
      if (word.empty()) word_column = column;
      word.append(line, start, pos - start);
    } else {
      finish();
    }
    ++column;
  }
  finish();
  return words;
}

bool ReadWordList(const std::filesystem::path& path, WordList* words) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string word = bytes.substr(start, end - start);
    while (!word.empty() && (word.back() == '\r' || word.back() == ' ')) word.pop_back();
    word.erase(0, word.find_first_not_of(' '));
    Lower(&word);
    if (!word.empty() && word[0] != '#') words->insert(word);  // '#' starts a comment
    start = end + 1;
  }
  return true;
}

void LintWords(const std::filesystem::path& course_dir, const WordList& known, LintFindings* findings,
               WordList* unknown) {
  std::vector<std::pair<std::string, SourceKind>> files = {
      {"opening1.txt", SourceKind::kOpening},
      {"opening2.txt", SourceKind::kOpening},
      {"glossary.txt", SourceKind::kGlossary},
  };
  for (const std::string& rel : CourseTextFiles(course_dir, "topics"))
    files.emplace_back(rel, SourceKind::kTopics);
  for (const std::string& rel : CourseTextFiles(course_dir, "tests"))
    files.emplace_back(rel, SourceKind::kBank);
  for (const auto& [rel, kind] : files) {
    const SourceText source = ReadForLint(course_dir / rel);
    for (const SourceLine& line : source.lines) {
      for (const SourceWord& w : WordsOfLine(line.text, kind)) {
        if (known.count(w.word) != 0) continue;
        if (unknown != nullptr) unknown->insert(w.word);
        findings->push_back(LintFinding{source.name, line.number, w.column,
                                        "unknown word \"" + w.typed + "\" (not in " + kWordListFile + ")"});
      }
    }
  }
}

}  // namespace vx::vxlesson
