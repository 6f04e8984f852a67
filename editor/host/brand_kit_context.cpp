/*
 * Turns the kit editor's snapshot into the context the chat's agent sees, and makes the kit's
 * folder the open project. publishBrandKitContext is the way in: it starts switchToKitProject
 * without waiting for it, then builds the context and sets it on the workspace value. The two
 * results are independent, so the chat has its context even if the folder could not be opened.
 */
#include "editor/host/brand_kit_context.h"

#include <vector>

#include "base/async/exception_text.h"
#include "base/text/whitespace.h"
#include "editor/core/chat/workspace_context_value.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {
namespace {

using language::TovikValue;

TovikValue entry(const TovikValue& map, const char* key) {
  return map.isMap() && map.asMap() ? map.asMap()->get(TovikValue(key)) : TovikValue();
}

std::string textOf(const TovikValue& value) {
  if (value.isNone()) return "";
  return value.isText() ? value.asText() : language::tovikTextForm(value);
}

std::string trimmed(const TovikValue& value) { return std::string(base::trim(textOf(value))); }

std::vector<TovikValue> rowsOf(const TovikValue& value) {
  return value.isList() && value.asList() ? value.asList()->items : std::vector<TovikValue>{};
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

// A token "primary" with light "#112233" gives "Colors (1): primary #112233". The number counts
// rows, so a row without these fields still counts.
std::string colourLine(const std::vector<TovikValue>& colours) {
  std::vector<std::string> parts;
  for (const TovikValue& colour : colours)
    parts.push_back(textOf(entry(colour, "token")) + " " + textOf(entry(colour, "light")));
  return "Colors (" + std::to_string(colours.size()) + "): " + joined(parts);
}

std::string styleLine(const std::vector<TovikValue>& styles) {
  std::vector<std::string> parts;
  for (const TovikValue& style : styles) {
    const std::string family = trimmed(entry(style, "fontFamily"));
    // With name "Body", family "Inter", size "16" and weight "400" the part is "Body Inter
    // 16/400"; a blank family drops out with its space, giving "Body 16/400".
    parts.push_back(textOf(entry(style, "name")) + " " + (family.empty() ? "" : family + " ") +
                    textOf(entry(style, "size")) + "/" + textOf(entry(style, "weight")));
  }
  return "Text styles (" + std::to_string(styles.size()) + "): " + joined(parts);
}

}  // namespace

agents::WorkspaceContext brandKitWorkspaceContext(const TovikValue& snapshot) {
  agents::WorkspaceContext context;
  context.kind = "brandkit";
  const std::string name = textOf(entry(snapshot, "name"));
  context.title = "Brand Kit: " + (name.empty() ? std::string("Untitled") : name);
  const std::vector<TovikValue> colours = rowsOf(entry(snapshot, "colors"));
  if (!colours.empty()) context.lines.push_back(colourLine(colours));
  const std::string font = trimmed(entry(snapshot, "fontFamily"));
  if (!font.empty()) context.lines.push_back("Default font: " + font);
  const std::vector<TovikValue> styles = rowsOf(entry(snapshot, "textStyles"));
  if (!styles.empty()) context.lines.push_back(styleLine(styles));
  return context;
}

void publishBrandKitContext(const BrandKitContextTargets& targets,
                            const std::optional<TovikValue>& snapshot) {
  if (!snapshot) {
    targets.workspace->setValue(std::nullopt);
    return;
  }
  const std::string uid = textOf(entry(*snapshot, "uid"));
  // A snapshot without a uid names no library kit, so the open project stays as it is.
  if (!uid.empty()) (void)switchToKitProject(targets, uid);
  targets.workspace->setValue(brandKitWorkspaceContext(*snapshot));
}

// Both arguments are taken by value: the caller drops the future, so its own string may be gone
// before the first wait ends. The services behind the pointers must outlive the run.
base::Future<void> switchToKitProject(BrandKitContextTargets targets, std::string uid) {
  try {
    base::Future<std::vector<LibraryBrandKit>> listing = targets.brandKits->repository().list();
    const std::vector<LibraryBrandKit> kits = co_await listing;
    for (const LibraryBrandKit& each : kits) {
      if (each.kit.uid != uid) continue;
      // Setting the same root again is skipped, so repeated snapshots of one kit do not reopen its
      // project.
      if (targets.projectState->projectPath.value() == each.root) co_return;
      base::Future<void> opening = targets.projectState->setProjectRoot(each.root, RememberProject::no);
      co_await opening;
      co_return;
    }
  } catch (...) {
    // Errors end here because publishBrandKitContext does not wait on the future and would never
    // receive them.
    quillon::debugPrint("[brandkit] the kit's folder could not be opened: " +
                        base::exceptionText(std::current_exception()));
  }
}

}  // namespace tovik::editor
