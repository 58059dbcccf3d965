#include "tools/vxlesson/row_packer.h"

#include "formats/lesson_encoder.h"

namespace vx::vxlesson {

std::string PackPageRow(const std::vector<Cell>& cells, Role* current) {
  std::vector<CodedCell> coded;
  coded.reserve(cells.size());
  for (const Cell& c : cells) coded.push_back({c.ch, RoleCode(c.role)});
  uint8_t code = RoleCode(*current);
  const std::string out = EncodePageRow(coded, &code);
  if (!cells.empty()) *current = cells.back().role;
  return out;
}

std::string PackDefinitionLine(const std::string& chars) { return EncodeDefinitionLine(chars); }

}  // namespace vx::vxlesson
