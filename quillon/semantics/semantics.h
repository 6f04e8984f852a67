#pragma once

#include <optional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace quillon {

// What assistive technology is told about a subtree. Unset flags are not stated.
struct SemanticsProperties {
  std::optional<std::string> label, hint, value;
  std::optional<bool> enabled, checked, selected, button, header, link, image, textField, readOnly, focusable, focused,
      hidden;
  bool operator==(const SemanticsProperties&) const = default;
};

// Annotates its subtree with semantics properties. No platform bridge reads them yet; views
// and tests find them with `Semantics::maybeOf` or in the view tree.
class Semantics : public StatelessView {
 public:
  Semantics(SemanticsProperties properties, ViewRef child, KeyRef key = nullptr)
      : StatelessView(std::move(key)), properties(std::move(properties)), child(std::move(child)) {}
  SemanticsProperties properties;
  // Yes: the subtree's own semantics are replaced by these.
  bool excludeSemantics = false;
  // Yes: a node of its own rather than merged into the parent's.
  bool container = false;
  ViewRef child;

  ViewRef build(BuildContext& context) const override;
  // The properties of the nearest enclosing Semantics, or null.
  static const Semantics* maybeOf(BuildContext& context);
};

}  // namespace quillon
