#pragma once

#include <string>

namespace tovik::content_signer {

class RevisionSigner;

// One build tree signs every copy of its interface with the same keys: the Ed25519 root, the
// leaf it certifies and the build's X25519 key, each as hexadecimal in a 0600 file of a 0700
// folder. Missing keys are made and written; a folder or key file others can read is refused.
void useKeyFolder(RevisionSigner& signer, const std::string& folder);

}  // namespace tovik::content_signer
