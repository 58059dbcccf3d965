#include "questions/edit_field.h"

// Placeholder until the field is built.
namespace vx {
int EditField(Tutor&, char*, int, int, int, int) { return 209; }
}  // namespace vx
