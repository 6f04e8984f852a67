// libgit2 starts libssh2 as it starts, and libssh2 loads OpenSSL's configuration then: half of
// libgit2's start, before the engine reads its first request. Its only user, libgit2's own ssh
// transport, gives way to the engine's (ssh_transport.cpp), so libssh2 starts at its first
// session, if one is ever made, and is stopped only when it started. The engine links with
// --wrap for the three calls.
#include <libssh2.h>

#include <mutex>

namespace {

// What the library's calls below share: they are reached from C, without a way to pass it.
struct SshLibrary {
  std::mutex mutex;
  bool started = false;
  int flags = 0;
};

SshLibrary& sshLibrary() {
  static SshLibrary state;
  return state;
}

}  // namespace

extern "C" int __real_libssh2_init(int flags);
extern "C" void __real_libssh2_exit(void);
extern "C" LIBSSH2_SESSION* __real_libssh2_session_init_ex(LIBSSH2_ALLOC_FUNC((*allocate)),
                                                           LIBSSH2_FREE_FUNC((*release)),
                                                           LIBSSH2_REALLOC_FUNC((*reallocate)),
                                                           void* abstract);

extern "C" int __wrap_libssh2_init(int flags) {
  SshLibrary& state = sshLibrary();
  std::lock_guard lock(state.mutex);
  state.flags = flags;
  return 0;
}

extern "C" LIBSSH2_SESSION* __wrap_libssh2_session_init_ex(LIBSSH2_ALLOC_FUNC((*allocate)),
                                                           LIBSSH2_FREE_FUNC((*release)),
                                                           LIBSSH2_REALLOC_FUNC((*reallocate)),
                                                           void* abstract) {
  SshLibrary& state = sshLibrary();
  {
    std::lock_guard lock(state.mutex);
    if (!state.started) {
      if (__real_libssh2_init(state.flags) != 0) return nullptr;
      state.started = true;
    }
  }
  return __real_libssh2_session_init_ex(allocate, release, reallocate, abstract);
}

extern "C" void __wrap_libssh2_exit(void) {
  SshLibrary& state = sshLibrary();
  std::lock_guard lock(state.mutex);
  if (!state.started) return;
  state.started = false;
  __real_libssh2_exit();
}
