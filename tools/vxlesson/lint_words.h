#pragma once
// Spelling: every word of the course's text must be in the course's own word
// list, COURSE/words.txt (one word a line, compared without regard to case;
// a line starting with '#' is a comment).
#include <filesystem>
#include <set>
#include <string>

#include "tools/vxlesson/lint_findings.h"
#include "tools/vxlesson/source_text.h"

namespace vx::vxlesson {

using WordList = std::set<std::string>;  // in small letters

constexpr const char* kWordListFile = "words.txt";

// False when the list cannot be read.
bool ReadWordList(const std::filesystem::path& path, WordList* words);

// The words of the course's text files (opening screens, topics, glossary,
// test banks) that `known` does not hold, one finding for each place.
void LintWords(const std::filesystem::path& course_dir, const WordList& known, LintFindings* findings,
               WordList* unknown);

// The words of one source line and where they start (1-based columns).
struct SourceWord {
  std::string word;   // in small letters
  std::string typed;  // as the author typed it
  int column;
};
enum class SourceKind { kOpening, kTopics, kGlossary, kBank };
std::vector<SourceWord> WordsOfLine(const std::string& line, SourceKind kind);

}  // namespace vx::vxlesson
