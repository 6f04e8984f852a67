#pragma once

#include <functional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// One allowed value of the enumeration popup: hovering previews it, a tap applies it.
class EnumRow : public quillon::StatelessView {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  EnumRow(std::string value, bool selected, TextCallback preview, TextCallback apply, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        value(std::move(value)),
        selected(selected),
        preview(std::move(preview)),
        apply(std::move(apply)) {}
  std::string value;
  bool selected;
  TextCallback preview;
  TextCallback apply;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "EnumRow"; }
};

}  // namespace tovik::editor
