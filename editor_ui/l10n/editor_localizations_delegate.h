#pragma once

#include <memory>
#include <vector>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

// Chooses the editor texts for the interface language. The texts never change while the
// program runs, so a delegate never asks to reload.
class EditorLocalizationsDelegate {
 public:
  bool isSupported(const quillon::Locale& locale) const;
  // Synchronous, so the texts are there in the first frame.
  std::shared_ptr<const EditorLocalizations> load(const quillon::Locale& locale) const;
  bool shouldReload(const EditorLocalizationsDelegate&) const { return false; }
  // The first supported language of the preferred ones, else English.
  std::shared_ptr<const EditorLocalizations> resolve(const std::vector<quillon::Locale>& preferred) const;
};

}  // namespace tovik::editor_ui
