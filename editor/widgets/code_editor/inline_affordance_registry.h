#pragma once

#include <map>
#include <string>

namespace tovik::editor {

// The editor side of one kind of in-place value editor.
struct InlineAffordance {
  std::string kind;
  // Draws an indicator (the colour swatch) in a gap before the value.
  bool hasIndicator = false;
};

// The kinds the editor can edit in place, by kind text.
class InlineAffordanceRegistry {
 public:
  static constexpr double kIndicatorGap = 15;
  static constexpr double kIndicatorSize = 11;

  // "color" (with its swatch), "int", "double", "duration" and "enum".
  static InlineAffordanceRegistry standard();

  void registerAffordance(InlineAffordance affordance);
  bool isEmpty() const { return kinds_.empty(); }
  const InlineAffordance* find(const std::string& kind) const;

 private:
  std::map<std::string, InlineAffordance> kinds_;
};

}  // namespace tovik::editor
