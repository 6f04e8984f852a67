/*
 * Rethrows the exception in flight to learn its text, so a call with none in flight ends the
 * program through std::terminate.
 */
#include "app/storage/store_failure.h"

#include <exception>
#include <iostream>

namespace tovik::app {

void reportStoreFailure(const std::string& store, const std::string& operation) {
  std::string reason = "unknown error";
  try {
    throw;
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
  }
  std::cerr << "[" << store << "] " << operation << " failed: " << reason << std::endl;
}

}  // namespace tovik::app
