#pragma once

namespace tovik::analysis {

// Fills the process-wide expression function table the first time a rule needs it, so the
// analyzer knows the built-in functions in a process that never rendered. Each rule passes its
// own flag: the rules do not rely on one another having run.
void ensureExpressionFunctionsRegistered(bool& registered);

}  // namespace tovik::analysis
