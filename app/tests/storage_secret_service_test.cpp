/*
 * Checks which credential store makeCredentialStore() picks: the keyring of a running secret
 * service or, without a session bus, an encrypted file. The keyring test runs its own program
 * twice. The outer run writes a script that starts a private bus and an unlocked keyring and then
 * executes the same binary with a marker in its environment; that inner run makes the real checks.
 * The outer run sees only the exit status and prints the log when it is not 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/logging/app_logger.h"
#include "app/storage/encrypted_file_credential_store.h"
#include "app/storage/secret_service_credential_store.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"

namespace tovik::app {
namespace storage_secret_service_test {

// Its presence alone, whatever the value, sends the keyring test down the inner path; without it
// the test would start itself again and again.
constexpr const char* kChildFlag = "TOVIK_SECRET_SERVICE_CHILD";

bool secretTestProgramFound(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv or unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// Runs inside a session bus of its own with an unlocked keyring (see the test below).
void keepsSecretsInTheKeyring() {
  base::EventLoop loop;
  initializeAppLogger();
  ASSERT_TRUE(SecretServiceCredentialStore::available());
  base::TempDir fallback("tovik-secret-fallback");
  std::shared_ptr<render::TovikCredentialStoreInterface> store = makeCredentialStore(fallback.file("credentials"));
  ASSERT_TRUE(std::dynamic_pointer_cast<SecretServiceCredentialStore>(store));
  base::waitFor(store->set("session:main", std::optional<std::string>("token-1")));
  // A second store object reads the value, so it cannot come from a member of the first.
  EXPECT_EQ(base::waitFor(SecretServiceCredentialStore().get("session:main")), "token-1");
  base::waitFor(store->set("session:main", std::optional<std::string>("token-2")));
  EXPECT_EQ(base::waitFor(store->get("session:main")), "token-2");
  EXPECT_FALSE(base::waitFor(store->get("session:other")));
  base::waitFor(store->set("session:main", std::nullopt));
  EXPECT_FALSE(base::waitFor(store->get("session:main")));
  EXPECT_FALSE(base::pathExists(fallback.file("credentials")));
}

TEST(SecretServiceCredentialStore, KeepsSecretsInTheKeyringOfARunningSecretService) {
  if (std::getenv(kChildFlag)) {
    keepsSecretsInTheKeyring();
    return;
  }
  if (!secretTestProgramFound("dbus-run-session") || !secretTestProgramFound("gnome-keyring-daemon")) {
    GTEST_SKIP() << "no session bus or keyring daemon on this machine";
  }
  // readlink writes no terminating zero, so one byte of the zeroed buffer is held back for it.
  char self[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  base::TempDir home("tovik-secret-home");
  const std::string script = home.file("run.sh");
  {
    std::ofstream out(script);
    // exec hands the inner run's exit code to the outer one, and 3 marks a daemon that did not
    // start. The filter repeats this test's name, so rename both together: by default gtest ends
    // with success when no test matches.
    out << "export HOME='" << home.path() << "' XDG_RUNTIME_DIR='" << home.path() << "/run'\n"
        << "mkdir -p \"$XDG_RUNTIME_DIR\" && chmod 700 \"$XDG_RUNTIME_DIR\"\n"
        << "printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 3\n"
        // The daemon may own its bus name only after it has returned; a busy machine shows it.
        << "for i in $(seq 100); do dbus-send --session --print-reply --dest=org.freedesktop.DBus "
           "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets "
           "| grep -q true && break; sleep 0.2; done\n"
        << kChildFlag << "=1 exec '" << self
        << "' --gtest_filter=SecretServiceCredentialStore.KeepsSecretsInTheKeyringOfARunningSecretService\n";
  }
  // The wait in the script sleeps for up to 20 seconds (100 times 0.2), which leaves the inner run
  // the rest of the 60; running over them gives a status other than 0.
  const int status = std::system(("timeout 60 dbus-run-session -- sh '" + script + "' >'" + home.file("log") + "' 2>&1").c_str());
  EXPECT_EQ(status, 0) << base::readFile(home.file("log"));
}

TEST(SecretServiceCredentialStore, WithoutASessionBusTheEncryptedFileIsUsed) {
  ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
  EXPECT_FALSE(SecretServiceCredentialStore::available());
  base::TempDir folder("tovik-secret-nobus");
  EXPECT_TRUE(std::dynamic_pointer_cast<EncryptedFileCredentialStore>(makeCredentialStore(folder.file("credentials"))));
}

// A file that no longer opens is no missing entry: a caller told "none" would write over it.
TEST(EncryptedFileCredentialStore, ADamagedFileIsAReadErrorNotAMissingEntry) {
  base::EventLoop loop;
  base::TempDir folder("tovik-secret-damaged");
  EncryptedFileCredentialStore store(folder.file("credentials"));
  EXPECT_FALSE(base::waitFor(store.get("platformAccountsKey")));
  base::waitFor(store.set("platformAccountsKey", std::optional<std::string>("key-1")));
  // The entry was stored before the damage, so the throw below differs from the empty answer that
  // the still absent file gave above.
  base::writeFileAtomically(store.dataPath(), "not what was sealed");
  EXPECT_THROW(base::waitFor(store.get("platformAccountsKey")), std::runtime_error);
}

}  // namespace storage_secret_service_test
}  // namespace tovik::app
