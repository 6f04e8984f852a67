#pragma once

// A private X server for a window test, on a display number no other server uses. Tests that
// open real windows start one, so they run with or without a display of the machine.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace quillon::testing {

class XvfbServer {
 public:
  explicit XvfbServer(const std::string& screen = "640x480x24") {
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
      const int number = 200 + int((getpid() + attempt * 7) % 500);
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      // Ready once its socket exists; gone if it exited.
      for (int wait = 0; wait < 100; ++wait) {
        if (access(socket.c_str(), F_OK) == 0) {
          display_ = name;
          break;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        usleep(50000);
      }
      if (display_.empty() && pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
      }
    }
  }
  ~XvfbServer() {
    restoreDisplay();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

  // DISPLAY names this server until restoreDisplay() (or the end of the server).
  bool useAsDisplay() {
    if (display_.empty()) return false;
    if (const char* old = getenv("DISPLAY")) savedDisplay_ = old;
    setenv("DISPLAY", display_.c_str(), 1);
    replaced_ = true;
    return true;
  }
  void restoreDisplay() {
    if (!replaced_) return;
    if (savedDisplay_) setenv("DISPLAY", savedDisplay_->c_str(), 1);
    else unsetenv("DISPLAY");
    replaced_ = false;
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::optional<std::string> savedDisplay_;
  bool replaced_ = false;
};

}  // namespace quillon::testing
