#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/views/inherited_view.h"

namespace tovik::editor {

// The toolbar's view of the panel, as the toolbar markup reads it.
struct PreviewToolbarFacts {
  std::string source;
  std::string preset;
  bool landscape = false;
  bool editMode = false;
  bool website = false;
  bool canToggleMode = false;
  bool canPickDevice = true;
  bool canScreenshot = false;
  bool canSelect = false;
  bool capturing = false;
  bool restarting = false;
  bool pickerActive = false;
  std::string brightness;
  std::string locale;
  std::vector<std::string> locales;
  bool canSetBrightness = false;
  bool canSetLocale = false;

  // Every field but canPickDevice counts.
  bool operator==(const PreviewToolbarFacts& other) const;
};

// Holds the panel's toolbar facts for the views below it.
class PreviewToolbarScope : public quillon::InheritedView {
 public:
  PreviewToolbarScope(PreviewToolbarFacts facts, quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), facts(std::move(facts)) {}
  PreviewToolbarFacts facts;

  // The nearest scope's facts, rebuilding the caller when they change; none without a scope.
  static const PreviewToolbarFacts* of(quillon::BuildContext& context);
  bool updateShouldNotify(const quillon::InheritedView& oldView) const override {
    return !(static_cast<const PreviewToolbarScope&>(oldView).facts == facts);
  }
};

// The toolbar markup's "preview:" actions: true, after calling `onAction` with the whole text,
// for the verbs the panel performs; false for any other action.
bool handlePreviewToolbarAction(const std::string& action, const std::function<void(const std::string&)>& onAction);

}  // namespace tovik::editor
