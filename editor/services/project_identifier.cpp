/*
 * Turns free text into an identifier of a-z, 0-9 and "_", trying several sources until one leaves
 * something.
 */
#include "editor/services/project_identifier.h"

#include "base/text/case_mapping.h"

namespace tovik::editor {

std::string asciiSnakeSlug(std::string_view text) {
  const std::string lower = base::toLowerCase(text);
  std::string slug;
  bool pendingSeparator = false;
  // A separator is written only before a later kept character, so "--Café Bar 2!" gives
  // "caf_bar_2": the bytes of "é" and the space form one run.
  for (const char c : lower) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!kept) {
      pendingSeparator = true;
      continue;
    }
    if (pendingSeparator && !slug.empty()) slug += '_';
    pendingSeparator = false;
    slug += c;
  }
  return slug;
}

std::string projectIdentifier(std::string_view name, const std::optional<std::string>& slug,
                              std::string_view templateId) {
  // A view of the slug itself: a conditional's copy would be gone before the loop reads it.
  const std::string_view fromSlug = slug ? std::string_view(*slug) : std::string_view();
  for (const std::string_view candidate : {fromSlug, name, templateId}) {
    std::string identifier = asciiSnakeSlug(candidate);
    if (!identifier.empty()) return identifier;
  }
  return "app";
}

}  // namespace tovik::editor
