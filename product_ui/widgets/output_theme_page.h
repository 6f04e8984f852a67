#pragma once

#include <memory>
#include <vector>

#include "base/loop/timer.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/output_palette.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// The output theme screen's native page: a mock project whose landing page previews the chosen
// output theme and brand tint. Nothing is stored or told to the rest of the studio.
class OutputThemePage : public quillon::StatefulView {
 public:
  static constexpr base::Duration kToastTime = std::chrono::milliseconds(2400);

  explicit OutputThemePage(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "OutputThemePage"; }
};

// The name of a theme as the page and its toast show it.
std::string outputThemeName(OutputTheme theme, const editor_ui::EditorLocalizations& texts);
// The toast after "Apply to all screens": "Dark applied to all screens".
std::string appliedToastText(OutputTheme theme, const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::product_ui
