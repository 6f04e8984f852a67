#pragma once

#include <functional>
#include <optional>
#include <string>

#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::editor {

// How the studio renders the open project's documents: its theme documents and layers, its
// string files, and the mode and locale in effect. Off-screen renders of a revision follow it,
// reading the files from that revision.
struct AmbientRecipe {
  render::TovikThemeDocuments themeDocuments;
  render::TovikThemeLayers themeLayers;
  render::TovikStringSources stringSources;
  std::optional<std::string> themeMode;
  std::optional<std::string> locale;
  std::optional<std::string> fallbackLocale;
};

using AmbientRecipeProvider = std::function<std::optional<AmbientRecipe>()>;

}  // namespace tovik::editor
