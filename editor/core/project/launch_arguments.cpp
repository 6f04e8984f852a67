/*
 * Finds the project path a launch names and decides whether the window's own path comes before it.
 * A raw command line is first split into arguments by the Windows quoting rules, loses its first
 * argument, the program, and then goes through the same scan as a list that was already split.
 * Each function works from its parameters alone, so no order of calls is needed.
 */
#include "editor/core/project/launch_arguments.h"

#include "editor/core/project/editor_paths.h"

namespace tovik::editor {

std::optional<std::string> projectPathFromArgs(const std::vector<std::string>& arguments) {
  // Scanned on its own first, so "--preview" wins wherever it stands, even after "--open" and a
  // path.
  for (const std::string& argument : arguments) {
    if (argument == "--preview") return std::nullopt;
  }
  std::string candidate;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--open") {
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind('-', 0) == 0) return std::nullopt;
      candidate = arguments[i + 1];
      break;
    }
    if (argument.rfind("--open=", 0) == 0) {
      candidate = argument.substr(7);
      break;
    }
    // The scan goes on after a plain argument, as a later "--open" still replaces it: "/a --open
    // /b" gives "/b".
    if (argument.rfind('-', 0) != 0 && candidate.empty()) candidate = argument;
  }
  if (candidate.empty() || !isAbsolutePath(candidate)) return std::nullopt;
  return candidate;
}

std::optional<std::string> projectPathFromCommandLine(const std::string& line) {
  const std::vector<std::string> arguments = splitWindowsCommandLine(line);
  if (arguments.empty()) return std::nullopt;
  return projectPathFromArgs(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
}

std::vector<std::string> splitWindowsCommandLine(const std::string& line) {
  std::vector<std::string> result;
  std::string current;
  bool started = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      std::size_t run = 0;
      while (i + run < line.size() && line[i + run] == '\\') ++run;
      const bool beforeQuote = i + run < line.size() && line[i + run] == '"';
      if (!beforeQuote) {
        current.append(run, '\\');
      } else {
        current.append(run / 2, '\\');
        if (run % 2 == 1) {
          current += '"';
          ++i;
        } else {
          // The quote toggles quoting, as a quote alone would.
          quoted = !quoted;
          ++i;
        }
      }
      // Skips the run, less one for the loop's own step. With three backslashes and a quote, one
      // backslash and a literal quote are added, and i moves 1 + 2 to the quote.
      i += run - 1;
      started = true;
      continue;
    }
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote alone, so "" yields an empty argument rather than nothing.
      started = true;
    } else if (quoted || (c != ' ' && c != '\t')) {
      current += c;
      started = true;
    } else if (started) {
      result.push_back(std::move(current));
      current.clear();
      started = false;
    }
  }
  if (started) result.push_back(std::move(current));
  return result;
}

std::optional<std::string> pickWindowProjectPath(const std::vector<std::string>& arguments,
                                                 const std::optional<std::string>& explicitPath) {
  if (explicitPath && !explicitPath->empty()) return explicitPath;
  return projectPathFromArgs(arguments);
}

}  // namespace tovik::editor
