#include "glossary/definition_display.h"

// Placeholder until definitions are shown.
namespace vx {
void ShowDefinition(Tutor&, int) {}
void ClearDefinitionPane(Tutor&) {}
}  // namespace vx
