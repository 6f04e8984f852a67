#pragma once

namespace tovik::analysis {

// Fills the process-wide expression function table once per process, the first time the analyzer
// or a rule needs it, so the analyzer knows the built-in functions in a process that never
// rendered. Safe to call from several threads at once: a worker's analysis never re-registers
// the table under another thread's lookups, nor over a function a host registered since.
void ensureExpressionFunctionsRegistered();

}  // namespace tovik::analysis
