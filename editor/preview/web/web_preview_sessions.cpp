#include "editor/preview/web/web_preview_sessions.h"

#include <openssl/crypto.h>

#include <algorithm>

#include "base/crypto/crypto_primitives.h"

namespace tovik::editor {

namespace {

bool sameValue(const std::string& given, const std::string& expected) {
  return given.size() == expected.size() && !expected.empty() &&
         CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace

WebPreviewSessions::Session& WebPreviewSessions::remember(Session session) {
  if (sessions_.size() >= kMaxSessions) forgetOne();
  sessions_.push_back(std::move(session));
  return sessions_.back();
}

void WebPreviewSessions::forgetOne() {
  // A value whose process ended opens nothing again; one never presented may still come. A value
  // a running process holds (the studio's own web view) goes only when every one is so held.
  auto gone = std::find_if(sessions_.begin(), sessions_.end(),
                           [](const Session& each) { return each.holder && !base::processRuns(*each.holder); });
  if (gone == sessions_.end())
    gone = std::find_if(sessions_.begin(), sessions_.end(), [](const Session& each) { return !each.bound; });
  if (gone == sessions_.end()) gone = sessions_.begin();
  sessions_.erase(gone);
}

void WebPreviewSessions::bind(Session& session, const WebPreviewPeer& peer) {
  session.bound = true;
  const std::optional<base::LoopbackPeerSocket> socket = base::findLoopbackPeerSocket(peer.serverPort, peer.peerPort);
  if (socket) session.holder = base::processHoldingSocket(*socket);
  session.unknown = !session.holder;
}

std::string WebPreviewSessions::open() { return remember({base::crypto::randomHex(16), std::nullopt, false, false}).value; }

std::string WebPreviewSessions::openFor(const WebPreviewPeer& peer) {
  Session& session = remember({base::crypto::randomHex(16), std::nullopt, false, false});
  bind(session, peer);
  return session.value;
}

bool WebPreviewSessions::admits(const std::string& value, const WebPreviewPeer& peer) {
  const auto found =
      std::find_if(sessions_.begin(), sessions_.end(), [&](const Session& each) { return sameValue(value, each.value); });
  if (found == sessions_.end()) return false;
  if (!found->bound) {
    bind(*found, peer);
    return true;
  }
  if (found->unknown) return true;
  const std::optional<base::LoopbackPeerSocket> socket = base::findLoopbackPeerSocket(peer.serverPort, peer.peerPort);
  return socket && base::processHoldsSocket(*found->holder, socket->inode);
}

}  // namespace tovik::editor
