/*
 * Trailing separators are skipped before the last part is cut out, so "/work/app//" gives "app"
 * and "///" gives an empty name.
 */
#include "product_ui/data/home_session_project.h"

namespace tovik::product_ui {

std::string homeSessionProjectName(const std::string& projectPath) {
  const std::size_t end = projectPath.find_last_not_of("/\\");
  if (end == std::string::npos) return {};
  const std::size_t separator = projectPath.find_last_of("/\\", end);
  const std::size_t start = separator == std::string::npos ? 0 : separator + 1;
  return projectPath.substr(start, end - start + 1);
}

}  // namespace tovik::product_ui
