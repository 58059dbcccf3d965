#pragma once
// The 266 glossary terms in their fixed order, each filled to 27 characters.
// The index of a term is its index into the glossary offsets of the index file.

namespace vx {

extern const char* const GlossaryTerms[266];

}  // namespace vx
