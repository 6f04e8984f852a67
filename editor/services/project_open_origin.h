#pragma once

namespace tovik::editor {

// Who asked for a project switch.
enum class ProjectOpenOrigin { person, agent };

}  // namespace tovik::editor
