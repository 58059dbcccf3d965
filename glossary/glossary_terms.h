#pragma once
// The 266 glossary terms in their fixed order, each filled to 27 characters.
// The index of a term is its index into the glossary offsets of the index file.
#include "formats/topic_tables.h"

namespace vx {

constexpr int kGlossaryTermWidth = 27;

extern const char* const GlossaryTerms[kGlossaryTermCount];

}  // namespace vx
