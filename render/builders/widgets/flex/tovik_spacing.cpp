/*
 * Tries the parsed length against the scope first, and rereads the raw attribute only when that
 * gives nothing.
 */
#include "render/builders/widgets/flex/tovik_spacing.h"

namespace tovik::render {

double tovikSpacing(const TovikParams& params, const std::string& key,
                    const std::optional<TovikLength>& length, const TovikLengthScope& scope) {
  if (auto resolved = scope.height(length)) return *resolved;
  return params.get<double>(key, 0.0);
}

}  // namespace tovik::render
