#pragma once

namespace tovik::editor {

// How the preview follows a change of the project's files.
enum class PreviewReaction {
  // The website preview loads its page again.
  reloadWeb,
  // The guest takes the project's theme and strings again.
  refreshAmbient,
  // The guest and the studio's artboards read the changed pictures again.
  refreshAssets,
};

}  // namespace tovik::editor
