/*
 * Declares one factory for each language; callers share the read-only result through the base
 * type.
 */
#pragma once

#include <memory>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor_ui {

std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsEn();
std::shared_ptr<const EditorLocalizations> makeEditorLocalizationsRu();

}  // namespace tovik::editor_ui
