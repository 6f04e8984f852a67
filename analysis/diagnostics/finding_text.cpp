#include "analysis/diagnostics/finding_text.h"

#include <ostream>

namespace tovik::analysis {

FindingText::FindingText(std::string text) {
  if (text.empty()) return;
  // Kept as long as its findings, and a text joined piece by piece holds up to twice its length.
  text.shrink_to_fit();
  text_ = SharedConst<std::string>(std::move(text));
}

const std::string& FindingText::str() const {
  static const std::string kEmpty;
  return text_ ? *text_ : kEmpty;
}

FindingText& FindingText::operator+=(std::string_view more) {
  *this = FindingText(str() + std::string(more));
  return *this;
}

std::ostream& operator<<(std::ostream& out, const FindingText& text) { return out << text.str(); }

}  // namespace tovik::analysis
