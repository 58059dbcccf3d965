#include "lesson/page_renderer.h"

// Placeholder until the renderer is built.
namespace vx {
void RenderPage(Tutor&, int32_t, int16_t, int16_t, RenderMode) {}
void ClearPageArea(Tutor&, int) {}
void DrawPageLabel(Tutor&, int) {}
}  // namespace vx
