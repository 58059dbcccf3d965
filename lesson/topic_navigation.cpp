#include "lesson/topic_navigation.h"

// Placeholder until navigation is built.
namespace vx {
void StartTopic(Tutor&, int, int) {}
void ResumeTopic(Tutor&) {}
}  // namespace vx
