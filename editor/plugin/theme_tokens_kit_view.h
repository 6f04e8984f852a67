#pragma once

#include <optional>
#include <string>

#include "editor/services/design_system/theme_token_editor.h"
#include "editor_ui/design_system/brand_kit_view.h"

namespace tovik::editor {

// What the design-system panel shows of the open project's own theme: the colours, text styles,
// spacing and radii that the project's or the applied kit's layer files define, with each
// colour's light and dark value as documents see them. `name` is the applied kit's, or empty for
// a project without a kit, which the panel then shows without a kit to detach. None when the
// layers define none of these, so the panel keeps the studio's tokens.
[[nodiscard]] std::optional<editor_ui::BrandKitView> themeTokensKitView(const ThemeCatalogsByMode& catalogs,
                                                                        std::string name);

}  // namespace tovik::editor
