#include "base/process/launch_detached.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/process/child_environment.h"

namespace base {

bool launchDetached(const std::string& program, const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& each : argvText) argv.push_back(each.data());
  argv.push_back(nullptr);
  // Made before the fork: after it only system calls run.
  std::map<std::string, std::string> variables = inheritableEnvironment();
  for (const auto& [name, value] : environment) variables[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  std::vector<char*> envp = environmentPointers(entries);
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;

  const pid_t child = fork();
  if (child < 0) {
    close(ready[0]);
    close(ready[1]);
    return false;
  }
  if (child == 0) {
    // The middle process leaves at once, so the program is adopted by init and never a zombie here.
    close(ready[0]);
    setsid();
    const pid_t grandchild = fork();
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    // Nothing of this process's streams is held: a pipe it reads would otherwise stay open.
    if (const int null = open("/dev/null", O_RDWR); null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      if (null > 2) close(null);
    }
    execvpe(argv[0], argv.data(), envp.data());
    const char failed = 1;
    (void)!write(ready[1], &failed, 1);
    _exit(127);
  }
  close(ready[1]);
  int status = 0;
  waitpid(child, &status, 0);
  // An exec that worked closes the pipe without writing to it.
  char failed = 0;
  const bool execFailed = read(ready[0], &failed, 1) == 1;
  close(ready[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !execFailed;
}

}  // namespace base
