/*
 * Hands one shared set of editor texts to the views below and tells them of a change when the set
 * is swapped for another object.
 */
#pragma once

#include <memory>

#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/views/inherited_view.h"

namespace tovik::editor_ui {

// Provides the editor texts to the views below it.
class EditorLocalizationsScope : public quillon::InheritedView {
 public:
  EditorLocalizationsScope(std::shared_ptr<const EditorLocalizations> texts, quillon::ViewRef child,
                           quillon::KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), texts(std::move(texts)) {}
  std::shared_ptr<const EditorLocalizations> texts;
  // Compares pointers, not wording: a new object with equal texts still notifies. The cast needs
  // oldView to be an EditorLocalizationsScope.
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const EditorLocalizationsScope&>(oldView).texts != texts;
  }
};

}  // namespace tovik::editor_ui
