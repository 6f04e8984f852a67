#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovik::editor {

// Lower-cased (all of Unicode), every run of characters other than a-z and 0-9 made one "_", and
// no "_" at either end; may be empty.
std::string asciiSnakeSlug(std::string_view text);

// The identifier a new project is made under: the snake slug of the slug, else of the name, else of
// the template id, else "app".
std::string projectIdentifier(std::string_view name, const std::optional<std::string>& slug,
                              std::string_view templateId);

}  // namespace tovik::editor
