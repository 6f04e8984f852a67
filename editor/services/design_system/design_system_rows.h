#pragma once

#include <set>
#include <string>
#include <vector>

#include "editor/services/design_system/theme_token_editor.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {

// The design-system table of the catalogues: the ungrouped tokens, then each group's row with
// its tokens unless it is collapsed, every row in the shown mode, filtered by `query` (trimmed
// and lowercased here; a query collapses nothing).
language::TovikListPtr designSystemRows(const ThemeCatalogsByMode& catalogs, const std::string& shownMode,
                                        const std::vector<std::string>& modes, const std::string& query,
                                        const std::set<std::string>& collapsed);

// The mode whose values the rows show: the requested one when it has a catalogue, else the
// default one, else the first that has one; "" without any.
std::string designSystemShownMode(const std::vector<std::string>& available, const std::string& requested,
                                  const std::string& fallback);

}  // namespace tovik::editor
