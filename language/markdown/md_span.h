#pragma once

#include <optional>
#include <string>

namespace tovik::language {

// One run of inline text with its marks. The document language never marks a code span bold or
// italic; the chat's reader keeps the emphasis around one.
struct MdSpan {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool code = false;
  std::optional<std::string> href;  // present only for a link

  bool operator==(const MdSpan&) const = default;
};

// The diagnostic form: MdSpan("text" b i c →href).
std::string toString(const MdSpan& span);

enum class MdAlign { start, center, end };

// "MdAlign." followed by the member name.
std::string toString(MdAlign align);

}  // namespace tovik::language
