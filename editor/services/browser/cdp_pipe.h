#pragma once

// The connection to a browser started with "--remote-debugging-pipe": it reads commands on its
// descriptor 3 and writes answers and events on its descriptor 4, each message ended by a NUL
// byte. Both are one end of an unnamed socket pair, so only this process can speak to the
// browser, unlike a loopback port that any local process may reach.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "base/async/lifetime.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/loop/fd_watch.h"

namespace tovik::editor {

class CdpPipe {
 public:
  // Throws std::system_error when the socket pair cannot be made. A message longer than
  // `maxMessageBytes` ends the connection.
  explicit CdpPipe(std::size_t maxMessageBytes);
  ~CdpPipe();
  CdpPipe(const CdpPipe&) = delete;
  CdpPipe& operator=(const CdpPipe&) = delete;

  // The browser's end as its descriptors 3 and 4, for ProcessOptions::passedDescriptors.
  [[nodiscard]] std::map<int, int> browserEnds() const;
  // Once the browser holds its end: the copy here closes, and reading begins.
  void startReading();

  // One message per NUL-ended record; the stream closes when the browser's end closes.
  [[nodiscard]] base::Stream<std::string> messages() const { return messages_.stream(); }
  [[nodiscard]] bool isOpen() const { return !messages_.isClosed(); }
  // Queued and written as the pipe accepts it; dropped once the connection is closed.
  void send(std::string message);
  void close();

 private:
  void readAvailable();
  void flush();
  void end();

  std::size_t maxMessageBytes_;
  int ours_ = -1;
  int browsers_ = -1;
  std::string partial_;
  std::string pendingOutput_;
  base::FdWatch readWatch_;
  base::FdWatch writeWatch_;
  base::StreamController<std::string> messages_;
  // Expires with this object: a listener may destroy it while a message is delivered.
  base::Lifetime life_;
};

}  // namespace tovik::editor
