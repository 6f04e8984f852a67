#pragma once

#include <string>
#include <vector>

namespace base {

// What the child-process runners share: error texts, descriptor closing, exit codes and the
// argument vectors handed to exec.

// "what: <the system's text for error>".
std::string processSystemError(const std::string& what, int error);

// Closes `fd` when open and marks it closed.
void closeProcessFd(int& fd);

// A wait status as an exit code: the code of a normal exit, minus the signal of a killed child,
// else -1.
int processExitCode(int status);

// Pointers into `strings` ending with a null, as exec takes them; valid while `strings` is.
std::vector<char*> argvPointers(std::vector<std::string>& strings);

}  // namespace base
