#pragma once

#include <string>

#include "quillon/views/inherited_view.h"

namespace tovik::editor {

// The studio shell's mode name, "designer" or "developer", for the views and data elements below.
class StudioScope : public quillon::InheritedView {
 public:
  StudioScope(std::string modeName, quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), modeName(std::move(modeName)) {}
  std::string modeName;

  // The nearest scope, or null above or outside any shell.
  static const StudioScope* of(quillon::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<StudioScope>();
  }
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const StudioScope&>(oldView).modeName != modeName;
  }
};

}  // namespace tovik::editor
