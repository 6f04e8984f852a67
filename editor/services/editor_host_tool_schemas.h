#pragma once

#include "base/json/json_fwd.h"

namespace tovik::editor {

// The function-calling schemas of the six tools the studio runs itself for in-process agents
// (read, edit, write and list files of the working folder, a shell command, the preview's
// picture), in that order; a new list on each call.
base::Json editorHostToolSchemas();

}  // namespace tovik::editor
