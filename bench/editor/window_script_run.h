#pragma once

// The window benchmarks run a script of the source tree that starts its own X server, dbus and
// the real studio of this build, and read the figures it prints.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tovik::bench {

// Runs `script` (a path under the source tree) with this build's folder and `arguments`, the
// words of `environment` set before it; all it printed, its errors included.
inline std::string runWindowScript(const std::string& script, const std::string& arguments,
                                   const std::string& environment = "") {
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string command = environment + (environment.empty() ? "" : " ") + "DISPLAY= WAYLAND_DISPLAY= " +
                              std::string(TOVIK_SOURCE_DIR) + "/" + script + " " + buildDir.string() +
                              (arguments.empty() ? "" : " " + arguments) + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
    pclose(pipe);
  }
  return output;
}

// A failed run prints the studio's whole state, large with a large document: its reason line, the
// line before it (where a script's own program says what it waited for) and the end of the
// output say enough.
inline std::string windowScriptFailure(const std::string& output) {
  const std::size_t reason = output.find("FAILED:");
  std::size_t from = reason;
  if (reason != std::string::npos && reason > 1) {
    const std::size_t before = output.rfind('\n', reason - 2);
    from = before == std::string::npos ? 0 : before + 1;
  }
  const std::string head =
      reason == std::string::npos ? std::string() : output.substr(from, output.find('\n', reason) - from) + "\n";
  const std::size_t tail = output.size() > 2000 ? output.size() - 2000 : 0;
  return head + output.substr(tail);
}

}  // namespace tovik::bench
