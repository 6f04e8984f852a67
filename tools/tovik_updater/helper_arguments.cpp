#include "tools/tovik_updater/helper_arguments.h"

#include <map>

namespace tovik::updater {
namespace {

std::optional<long> wholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stol(text);
}

}  // namespace

std::optional<HelperArguments> HelperArguments::parse(int argc, char** argv, std::string& error) {
  std::map<std::string, std::string> options;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
      error = "unexpected argument " + name;
      return std::nullopt;
    }
    if (!options.emplace(name.substr(2), argv[i + 1]).second) {
      error = "repeated option " + name;
      return std::nullopt;
    }
  }
  for (const char* name : {"pid", "current", "new", "confirm", "failed", "timeout", "launch"}) {
    if (!options.count(name) || options[name].empty()) {
      error = std::string("missing --") + name;
      return std::nullopt;
    }
  }
  if (options.size() != 7) {
    error = "unknown option";
    return std::nullopt;
  }
  const std::optional<long> pid = wholeNumber(options["pid"]);
  const std::optional<long> timeout = wholeNumber(options["timeout"]);
  if (!pid || *pid <= 0 || !timeout) {
    error = "--pid and --timeout take whole numbers";
    return std::nullopt;
  }
  HelperArguments arguments;
  arguments.pid = static_cast<int>(*pid);
  arguments.current = options["current"];
  arguments.fresh = options["new"];
  arguments.confirm = options["confirm"];
  arguments.failed = options["failed"];
  arguments.timeout = std::chrono::seconds(*timeout);
  arguments.launch = options["launch"];
  return arguments;
}

}  // namespace tovik::updater
