#pragma once

#include <string>

namespace tovik::app {

// Prints the failure being handled, which the caller is not told of, in every build. Call it
// only inside a catch block.
void reportStoreFailure(const std::string& store, const std::string& operation);

}  // namespace tovik::app
