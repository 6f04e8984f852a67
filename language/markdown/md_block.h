#pragma once

// The blocks of the markdown model: a flat list, each block carrying inline spans. Consumers
// switch on the alternative held.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "language/markdown/md_span.h"

namespace tovik::language {

using MdSpans = std::vector<MdSpan>;

struct MdParagraph {
  MdSpans spans;
  bool operator==(const MdParagraph&) const = default;
};

struct MdHeading {
  int level = 1;  // 1..6
  MdSpans spans;
  bool operator==(const MdHeading&) const = default;
};

// One list line; grouping consecutive items is the renderer's business.
struct MdListItem {
  MdSpans spans;
  std::optional<std::int64_t> number;  // numbered items only
  std::optional<bool> checked;         // task items only
  int indent = 0;                      // leading whitespace / 2
  bool operator==(const MdListItem&) const = default;
};

struct MdQuote {
  MdSpans spans;
  bool operator==(const MdQuote&) const = default;
};

struct MdCodeBlock {
  std::string code;
  std::optional<std::string> language;
  bool operator==(const MdCodeBlock&) const = default;
};

struct MdTable {
  std::vector<MdSpans> header;
  std::vector<std::vector<MdSpans>> rows;  // each as many cells as the header
  std::vector<MdAlign> aligns;             // one per header cell
  bool operator==(const MdTable&) const = default;
};

struct MdRule {
  bool operator==(const MdRule&) const = default;
};

using MdBlock = std::variant<MdParagraph, MdHeading, MdListItem, MdQuote, MdCodeBlock, MdTable, MdRule>;

}  // namespace tovik::language
