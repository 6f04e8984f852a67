/*
 * Turns the inspector's action strings into edits and finds the registry descriptors behind a
 * parameter path. An action is cut into verb, path and value; a value is checked against its field
 * type before a command is built, then the command is previewed or applied through the session. A
 * value that fails the check ends as session error text and no command is made. The sheet writer
 * uses the same block lookup to list a group's fields, so paths in its rows and paths in actions
 * mean the same blocks.
 */
#include "editor/properties/property_actions.h"

#include <memory>
#include <optional>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/param_descriptor.h"
#include "base/async/future.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_session_controller.h"
#include "editor/properties/property_value_check.h"
#include "editor_ui/l10n/editor_check_texts.h"

namespace tovik::editor {

namespace {

using analysis::ParamDescriptor;
using Fields = std::vector<ParamDescriptor>;

// Undoes the space-joined path text of a sheet row: "#style color" gives {"#style", "color"}.
// Empty text still gives one empty segment, so the result is never an empty vector.
std::vector<std::string> inspectorPathOf(const std::string& text) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    std::size_t space = text.find(' ', start);
    segments.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
    if (space == std::string::npos) break;
    start = space + 1;
  }
  return segments;
}

// One step down into a block. Segments carry the '#', descriptor names do not, so it is dropped
// before comparing. A null list passes straight through, which lets callers chain steps without
// testing in between.
const Fields* inspectorFieldsOf(const Fields* list, const std::string& segment) {
  if (!list) return nullptr;
  std::string name = segment.starts_with('#') ? segment.substr(1) : segment;
  for (const auto& descriptor : *list) {
    if (descriptor.name != name) continue;
    return descriptor.params ? &*descriptor.params : nullptr;
  }
  return nullptr;
}

const Fields* builderFieldsOf(const analysis::BuilderRegistry* registry, const std::string& elementName) {
  const auto* builder = registry ? registry->getBuilder(elementName) : nullptr;
  return builder ? &builder->params : nullptr;
}

// One inspector edit: `value` none for an unset.
base::Future<void> runInspectorEdit(std::optional<std::string> value, std::vector<std::string> path, bool commit,
                                    const analysis::BuilderRegistry* registry, EditSelectionController& selection,
                                    EditSessionController& session) {
  // survives-wait(session): the studio shell's edit session, kept for the window's whole run
  const InspectorTreeNode* node = selectedNode(selection);
  // Both commands dereference the source position, so a node without one is refused just like an
  // empty selection.
  if (!node || !node->source) {
    session.reportError(editor_ui::editorCheckTexts().noElementSelected);
    co_return;
  }
  std::optional<std::string> artboard = selection.artboardId();
  // An empty artboard id is treated as no artboard, so the commands see a single form of "none".
  if (artboard && artboard->empty()) artboard.reset();
  std::shared_ptr<const EditCommand> command;
  if (!value) {
    command = std::make_shared<UnsetParamCommand>(*node->source, path, artboard);
  } else {
    const ParamDescriptor* descriptor = paramDescriptorFor(registry, node->name, path);
    // A parameter the registry does not describe is checked as text: typing 12 for it writes "12"
    // with quotes.
    InspectorFieldType type = descriptor ? fieldTypeFor(registry, *descriptor) : InspectorFieldType::text;
    ParamValueCheck check = checkParamValue(*value, optionsFor(registry, descriptor), type);
    if (!check.value) {
      session.reportError(check.error.value_or(editor_ui::editorCheckTexts().valueNotParsed));
      co_return;
    }
    command = std::make_shared<SetParamCommand>(*node->source, path, *check.value,
                                                descriptor ? descriptor->positionalAlias : std::nullopt, artboard);
  }
  // The node is not read past this point, where the coroutine may wait, so a selection that
  // changes meanwhile does not alter the edit. A preview ends here without reporting an outcome.
  if (!commit) {
    co_await session.preview(command);
    co_return;
  }
  std::optional<std::string> result = co_await session.apply(command);
  // Runs after each commit; a result without an error is passed on as empty text.
  session.reportError(result.value_or(""));
}

}  // namespace

// Null when nothing is selected, and also when the selected id is no longer among the nodes.
const InspectorTreeNode* selectedNode(const EditSelectionController& selection) {
  if (!selection.selectedId()) return nullptr;
  for (const auto& node : selection.nodes()) {
    if (node.id == *selection.selectedId()) return &node;
  }
  return nullptr;
}

// Walks every segment but the last as a block, then looks for the last as a plain name. For
// {"#style", "color"} it enters the fields of "style" and returns "color" there. A missing block
// leaves the list null and ends in null.
const ParamDescriptor* paramDescriptorFor(const analysis::BuilderRegistry* registry, const std::string& elementName,
                                          const std::vector<std::string>& path) {
  if (!registry || path.empty()) return nullptr;
  const Fields* list = builderFieldsOf(registry, elementName);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) list = inspectorFieldsOf(list, path[i]);
  if (!list) return nullptr;
  for (const auto& descriptor : *list) {
    if (descriptor.name == path.back() && !descriptor.isPositional) return &descriptor;
  }
  return nullptr;
}

// Here the last segment is a block too. An empty path gives null, not the element's top-level
// fields; the sheet takes those from the builder itself.
const Fields* paramFieldsFor(const analysis::BuilderRegistry* registry, const std::string& elementName,
                             const std::vector<std::string>& path) {
  if (!registry || path.empty()) return nullptr;
  const Fields* list = builderFieldsOf(registry, elementName);
  for (const auto& segment : path) list = inspectorFieldsOf(list, segment);
  return list;
}

bool handleInspectorAction(const std::string& action, const InspectorGroupToggle& toggle,
                           const InspectorRegistryProvider& registry, EditSelectionController& selection,
                           EditSessionController& session) {
  constexpr std::string_view kArea = "inspector:";
  if (!action.starts_with(kArea)) return false;
  std::string rest = action.substr(kArea.size());
  // Only the first colon ends the verb; later ones stay in the argument for the verb to split.
  std::size_t colon = rest.find(':');
  std::string verb = rest.substr(0, colon);
  std::string argument = colon == std::string::npos ? "" : rest.substr(colon + 1);
  const analysis::BuilderRegistry* current = registry ? registry() : nullptr;
  if (verb == "toggle") {
    if (toggle) toggle(argument);
  } else if (verb == "clear-error") {
    session.clearError();
  } else if (verb == "unset") {
    (void)runInspectorEdit(std::nullopt, inspectorPathOf(argument), true, current, selection, session);
  } else if (verb == "insert" || verb == "set" || verb == "preview") {
    // Again the first colon only, so "time:12:30" gives the path "time" and the value "12:30". For
    // "insert" the order is reversed: "count:#style width" writes $count to the width of #style.
    std::size_t split = argument.find(':');
    // The action still counts as handled, though without a second part there is nothing to edit.
    if (split == std::string::npos) return true;
    std::string head = argument.substr(0, split);
    std::string tail = argument.substr(split + 1);
    if (verb == "insert") {
      (void)runInspectorEdit("$" + head, inspectorPathOf(tail), true, current, selection, session);
    } else {
      (void)runInspectorEdit(tail, inspectorPathOf(head), verb == "set", current, selection, session);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace tovik::editor
