#pragma once

// The inspector's action strings ("inspector:set:#style color:#112233") turned into checked
// edit commands applied through the edit session.

#include <functional>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"

namespace tovik::analysis {
class BuilderRegistry;
struct ParamDescriptor;
}  // namespace tovik::analysis

namespace tovik::editor {

class EditSelectionController;
class EditSessionController;

using InspectorRegistryProvider = std::function<const analysis::BuilderRegistry*()>;
using InspectorGroupToggle = std::function<void(const std::string& key)>;

// True when the action is the inspector's, whether or not it did anything. Edits are started,
// not awaited; their outcome ends as the session's error text.
bool handleInspectorAction(const std::string& action, const InspectorGroupToggle& toggle,
                           const InspectorRegistryProvider& registry, EditSelectionController& selection,
                           EditSessionController& session);

[[nodiscard]] const InspectorTreeNode* selectedNode(const EditSelectionController& selection);
[[nodiscard]] const analysis::ParamDescriptor* paramDescriptorFor(const analysis::BuilderRegistry* registry,
                                                                  const std::string& elementName,
                                                                  const std::vector<std::string>& path);
// The fields of the block the whole path names.
[[nodiscard]] const std::vector<analysis::ParamDescriptor>* paramFieldsFor(const analysis::BuilderRegistry* registry,
                                                                           const std::string& elementName,
                                                                           const std::vector<std::string>& path);

}  // namespace tovik::editor
