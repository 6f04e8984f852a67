#pragma once

#include <string>

namespace tovik::product_ui {

// The name a home session shows for its project: the path's last non-empty part, split at "/"
// and "\" alike (paths may join parts with either); empty for a path with none.
std::string homeSessionProjectName(const std::string& projectPath);

}  // namespace tovik::product_ui
