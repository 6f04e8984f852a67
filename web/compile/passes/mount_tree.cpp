/*
 * Walks the element tree from the top, marking each element as mounted and giving a themed one its
 * own theme before its children are visited. A macro definition ends the walk there, with all that
 * is below it.
 */
#include "web/compile/passes/mount_tree.h"

#include <memory>
#include <string>

#include "web/element_read.h"

namespace tovik::web::passes {

using language::TovikElement;
using language::TovikValue;

namespace {

void attachLocalTheme(TovikElement& element, const TovikWebAmbient& ambient) {
  if (element.name != std::optional<std::string>("Theme") || !ElementRead::hasAt(element, "mode")) return;
  if (!ambient.theme.isMap()) return;
  // A mode with no value at build time leaves the element without a theme of its own.
  TovikValue mode = buildTimeValue(ElementRead::rawAt(element, std::string("mode")));
  if (mode.isNone()) return;
  std::string text = language::tovikTextForm(mode);
  // The map is copied, so the two keys set next do not alter the page's theme. A mode of "dark"
  // sets both to "dark".
  auto theme = std::make_shared<language::TovikMap>(*ambient.theme.asMap());
  theme->set("brightness", text);
  theme->set("mode", text);
  element.params.set("theme", TovikValue(std::move(theme)));
}

}  // namespace

void mountTree(TovikElement& element, const TovikWebAmbient& ambient) {
  if (element.kind() == language::TovikElementKind::macros) return;
  element.setMountedToWidgetTree();
  attachLocalTheme(element, ambient);
  // Mounting must not add or remove children; the multi-child walk throws when it does.
  element.visitChildElements([&ambient](const language::TovikElementPtr& child) {
    if (child) mountTree(*child, ambient);
  });
}

}  // namespace tovik::web::passes
