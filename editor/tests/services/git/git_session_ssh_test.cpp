// The git session connects an ssh remote with the studio's own key: an sshd on a loopback port,
// started here with a host key made for this run, refuses the key until the user adds it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/tests/support/held_port.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/services/editor_locale.h"
#include "git/session/git_session.h"
#include "git/models/git_engine_config.h"
#include "git/sidecar/sidecar_git_engine.h"
#include "git/ssh/ssh_key_manager.h"

namespace tovik::editor {
namespace ssh_session_test {

void settle(base::EventLoop& loop, base::Future<void> future) {
  auto watch = [](base::Future<void> awaited, base::EventLoop& on) -> base::Future<void> {
    try {
      co_await awaited;
    } catch (...) {
    }
    on.stop();
  }(future, loop);
  loop.run();
  future.get();
}

void run(const std::string& folder, const std::string& command) {
  ASSERT_EQ(std::system(("cd '" + folder + "' && (" + command + ") >/dev/null 2>&1").c_str()), 0) << command;
}

class GitSshSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = temp.path() + "/sshd";
    std::filesystem::create_directories(dir);
    run(dir,
        "(mkdir -p /run/sshd 2>/dev/null || true) && ssh-keygen -q -t ed25519 -N '' -f host_key && "
        ": > authorized_keys && printf 'Port " +
            std::to_string(port) + "\\nListenAddress 127.0.0.1\\nHostKey " + dir +
            "/host_key\\nAuthorizedKeysFile " + dir +
            "/authorized_keys\\nPasswordAuthentication no\\nKbdInteractiveAuthentication no\\n"
            "PermitRootLogin yes\\nStrictModes no\\nUsePAM no\\nPidFile " +
            dir + "/sshd.pid\\n' > sshd_config");
    sshd = fork();
    if (sshd == 0) {
      const std::string config = dir + "/sshd_config";
      execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    run(dir, "for i in $(seq 1 200); do ssh-keyscan -p " + std::to_string(port) +
                 " 127.0.0.1 >/dev/null 2>&1 && exit 0; sleep 0.05; done; exit 1");
    GitAccess access;
    access.keys = keys;
    access.keyReady = [this]() -> base::Future<void> {
      git::GitEngineConfig config;
      config.ssh = git::SshConfig{"ssh", keys->privateKeyPath(), keys->knownHostsPath()};
      return engine.configure(config);
    };
    session.setAccess(access);
  }
  ~GitSshSessionTest() override {
    settle(loop, engine.dispose());
    if (sshd > 0) {
      kill(sshd, SIGTERM);
      waitpid(sshd, nullptr, 0);
    }
  }

  base::EventLoop loop;
  base::TempDir temp{"git-ssh-session"};
  // Held until sshd listens on it.
  held_port::HeldPort heldPort;
  int port = heldPort.number();
  pid_t sshd = -1;
  std::shared_ptr<git::SshKeyManager> keys =
      std::make_shared<git::SshKeyManager>(std::string("/usr/bin/ssh-keygen"), temp.path() + "/home/.tovik");
  git::SidecarGitEngine engine{std::string(TOVIK_GIT_ENGINE), {}};
  GitSession session{[this]() -> git::SidecarGitEngine& { return engine; }, [] { return WorktreeBuffers{}; },
                     GitSessionEnvironment{printDiagnosticLine, editorLocale}};
};

TEST_F(GitSshSessionTest, TheStudiosKeyIsMadeShownAndUsedOnceTheServerHasIt) {
  const std::string root = temp.path() + "/project";
  std::filesystem::create_directories(root);
  run(temp.path(), "git init -q --bare -b main remote.git");
  run(root,
      "git init -q -b main && git config user.name T && git config user.email t@example.com && "
      "echo a > a.txt && git add -A && git commit -qm first");
  settle(loop, session.onProjectRoot(root));
  const std::string url = "ssh://" + std::string(getpwuid(getuid())->pw_name) +
                          "@127.0.0.1:" + std::to_string(port) + temp.path() + "/remote.git";

  // The server does not know the key yet: the key step, with the key to copy, and no origin.
  settle(loop, session.connect(url, "ignored-token"));
  EXPECT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.connectDraft().step, "key");
  EXPECT_EQ(session.connectDraft().testResult, "fail");
  EXPECT_EQ(session.connectDraft().method, "ssh");
  EXPECT_TRUE(session.connectDraft().sshKeyReady);
  const std::string key = session.connectDraft().sshPublicKey;
  ASSERT_TRUE(key.starts_with("ssh-ed25519 ")) << key;
  EXPECT_FALSE(session.remote().isConnected());

  base::writeFileAtomically(temp.path() + "/sshd/authorized_keys", key + "\n");
  settle(loop, session.connect(url, ""));
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.outcome(), GitOutcome::connected);
  EXPECT_EQ(session.outcomeLabel(), "127.0.0.1");
  EXPECT_EQ(session.remote().kind(), "ssh");
  settle(loop, session.push());
  ASSERT_EQ(session.error(), std::nullopt) << session.errorDetail().value_or("");
  EXPECT_EQ(session.outcome(), GitOutcome::pushed);
  // The host was trusted on first use and written to the studio's own known-hosts file.
  EXPECT_TRUE(std::filesystem::exists(keys->knownHostsPath()));
}

}  // namespace ssh_session_test
}  // namespace tovik::editor
