#include "glossary/glossary_browser.h"

// Placeholder until the glossary is built.
namespace vx {
void BrowseGlossary(Tutor&) {}
}  // namespace vx
