#pragma once

#include <optional>
#include <string>

#include "project/templates/scaffold_plan.h"

namespace tovik::project {

// The plan with the locale as the default of every website configuration that names none,
// and an empty strings file for the locale when the plan has none. Unchanged when nothing
// needs it. Fails with a FormatError when the plan's project.json does not read.
ScaffoldPlan withWebLocale(const ScaffoldPlan& plan, const std::optional<std::string>& locale);

}  // namespace tovik::project
