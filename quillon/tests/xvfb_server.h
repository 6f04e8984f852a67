#pragma once

// A private X server for a window test, on a display number no other server uses. Tests that
// open real windows start one and skip when Xvfb cannot start.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace quillon::testing {

class XvfbServer {
 public:
  XvfbServer() {
    for (int attempt = 0; attempt < 20 && display_.empty(); ++attempt) {
      const int number = 200 + int((getpid() + attempt * 7) % 500);
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
      const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
      if (access(socket.c_str(), F_OK) == 0 || access(lock.c_str(), F_OK) == 0) continue;
      const std::string name = ":" + std::to_string(number);
      pid_ = fork();
      if (pid_ == 0) {
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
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
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace quillon::testing
