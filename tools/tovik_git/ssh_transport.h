#pragma once

#include "tools/tovik_git/operation_context.h"

namespace tovik_git {

// Makes "ssh://" and "user@host:path" remotes go through the OpenSSH client: the configured ssh
// program (else "ssh" on PATH) runs git-upload-pack or git-receive-pack on the host, unattended,
// with the configured key and known-hosts file. `config` is read at each connection.
void registerSshTransport(const std::function<EngineConfig()>& config);

}  // namespace tovik_git
