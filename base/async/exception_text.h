#pragma once

#include <exception>
#include <string>

namespace base {

// The message of a caught error for logs and error views: what() of a std::exception,
// "unknown error" for anything else thrown.
std::string exceptionText(const std::exception_ptr& error);

}  // namespace base
