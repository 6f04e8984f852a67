#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The popup of an enumeration literal: the allowed values in order, the literal's own marked.
// It has no buttons; a tap outside it cancels.
class EnumListPopup : public quillon::StatelessView {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  static constexpr double kWidth = 200;
  static constexpr double kMaxListHeight = 260;

  EnumListPopup(std::string literal, std::vector<std::string> allowedValues, TextCallback preview, TextCallback apply,
                quillon::KeyRef key = nullptr);
  std::string literal;
  std::vector<std::string> allowedValues;
  TextCallback preview;
  TextCallback apply;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "EnumListPopup"; }
};

}  // namespace tovik::editor
