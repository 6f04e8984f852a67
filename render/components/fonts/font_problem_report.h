#pragma once

#include <functional>
#include <string>

namespace tovik::render {

// Told, in one line each, why a manifest or a font file of a project was skipped. Registration
// goes on without the skipped entry either way.
using TovikFontProblemReport = std::function<void(const std::string& problem)>;

}  // namespace tovik::render
