#pragma once

#include <string>
#include <vector>

namespace tovik::preview_engine {

// The studio program started with "--preview": the guest preview of one project, headless,
// joined to the studio through the guest host plug-in. Returns the process's exit code.
int previewMain(const std::vector<std::string>& arguments);

}  // namespace tovik::preview_engine
