#include "analysis/diagnostics/finding_text.h"

#include <ostream>

namespace tovik::analysis {

FindingText::FindingText(std::string text) {
  if (!text.empty()) text_ = SharedConst<std::string>(std::move(text));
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
