#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/editor/studio_editor_link.h"
#include "base/async/future.h"

namespace tovik::app {

// The studio program: a window on the launch arguments' project, or frames rendered headless;
// with "--preview", the guest preview program the link names. Returns the process's exit code.
int studioMain(const std::vector<std::string>& arguments, const StudioEditorLink& editor = {});

// This window's project: its window arguments' path, else the launch arguments' one.
base::Future<std::optional<std::string>> resolveWindowProjectPath(std::vector<std::string> arguments,
                                                                  const StudioEditorLink& editor);

}  // namespace tovik::app
