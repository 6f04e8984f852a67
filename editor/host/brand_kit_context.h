#pragma once

#include <optional>
#include <string>

#include "agents/interface/agent_message_context.h"
#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::editor {

class EditorProjectState;
class StudioBrandKits;
class WorkspaceContextValue;

// The agent's context of the kit being edited, from the kit editor's snapshot ("uid", "name",
// "colors", "fontFamily", "textStyles"): kind "brandkit", the title "Brand Kit: " and the name,
// and a line each for the colours, the default font and the text styles that are there.
agents::WorkspaceContext brandKitWorkspaceContext(const language::TovikValue& snapshot);

// Where a kit being edited goes: the library it is found in, the open project its folder becomes,
// and the chat's workspace context.
struct BrandKitContextTargets {
  StudioBrandKits* brandKits = nullptr;
  EditorProjectState* projectState = nullptr;
  WorkspaceContextValue* workspace = nullptr;
};

// The kit editor's snapshot, or none when it closes: a kit's folder becomes the open project
// (not remembered among the recent ones) and the chat's workspace context follows the snapshot.
void publishBrandKitContext(const BrandKitContextTargets& targets,
                            const std::optional<language::TovikValue>& snapshot);

// Opens the folder of the library's kit of that uid, unless it is open already or no kit has it.
base::Future<void> switchToKitProject(BrandKitContextTargets targets, std::string uid);

}  // namespace tovik::editor
