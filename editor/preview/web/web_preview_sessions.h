#pragma once

// The preview's cookie values, one per browser: each opens the server only for the process that
// first presented it (the browser the studio set it in, or the one that traded a ticket for it).
// Browsers send a localhost cookie to every port of the machine, so a page of the project can
// hand it to whoever listens on another one; that listener is another process, and the value
// opens nothing for it.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "base/net/loopback_peer.h"

namespace tovik::editor {

// Who is at the other end of one request's connection, as far as the machine tells.
struct WebPreviewPeer {
  std::uint16_t serverPort = 0;
  std::uint16_t peerPort = 0;
};

class WebPreviewSessions {
 public:
  // Past this many, a value is forgotten: first one whose process ended, then one never presented,
  // the oldest first; a value a running process holds goes last.
  static constexpr std::size_t kMaxSessions = 32;

  // A fresh value (128 random bits as 32 lower-case hex digits), bound to the first process that
  // presents it.
  std::string open();
  // A fresh value bound at once to the process at the other end of that connection.
  std::string openFor(const WebPreviewPeer& peer);
  // True when the value is one of ours and the request's peer is the process it belongs to
  // (binding it first when it belongs to none yet).
  [[nodiscard]] bool admits(const std::string& value, const WebPreviewPeer& peer);
  [[nodiscard]] std::size_t size() const { return sessions_.size(); }

 private:
  struct Session {
    std::string value;
    // None until first used. `unknown` when the machine could not name the first user's
    // process: such a value is then admitted by itself, as a cookie always was.
    std::optional<base::ProcessIdentity> holder;
    bool bound = false;
    bool unknown = false;
  };
  Session& remember(Session session);
  void forgetOne();
  static void bind(Session& session, const WebPreviewPeer& peer);

  std::deque<Session> sessions_;
};

}  // namespace tovik::editor
