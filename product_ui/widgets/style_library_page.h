#pragma once

#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {

// Whose style recipes are listed; none stands for all of them.
enum class StyleRecipeScope { mine, tovik, team };

// The style library screen's native page: the recipes of the chosen scope and mood (there are
// none in this system), and a save dialog that stores nothing.
class StyleLibraryPage : public quillon::StatefulView {
 public:
  explicit StyleLibraryPage(quillon::KeyRef key = nullptr) : StatefulView(std::move(key)) {}
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "StyleLibraryPage"; }
};

// What the person chose on the page; lost when they leave it.
struct StyleLibraryChoices {
  std::optional<StyleRecipeScope> scope;
  std::string category;
  bool dialogShown = false;
  bool sharedVisibility = false;
};

}  // namespace tovik::product_ui
