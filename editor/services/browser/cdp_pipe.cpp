#include "editor/services/browser/cdp_pipe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace tovik::editor {

namespace {

constexpr std::size_t kCdpReadChunk = 64 * 1024;

void closeCdpDescriptor(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

CdpPipe::CdpPipe(std::size_t maxMessageBytes) : maxMessageBytes_(maxMessageBytes) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw std::system_error(errno, std::system_category(), "Cannot connect to the browser");
  ours_ = ends[0];
  browsers_ = ends[1];
  // Only this end serves the loop without blocking; the browser reads its end as it likes.
  if (const int status = ::fcntl(ours_, F_GETFL); status >= 0) ::fcntl(ours_, F_SETFL, status | O_NONBLOCK);
}

CdpPipe::~CdpPipe() {
  readWatch_.cancel();
  writeWatch_.cancel();
  closeCdpDescriptor(ours_);
  closeCdpDescriptor(browsers_);
}

std::map<int, int> CdpPipe::browserEnds() const { return {{3, browsers_}, {4, browsers_}}; }

void CdpPipe::startReading() {
  closeCdpDescriptor(browsers_);
  if (ours_ < 0) return;
  readWatch_ = base::FdWatch(ours_, base::IoEvent::readable, [this] { readAvailable(); });
}

void CdpPipe::readAvailable() {
  char buffer[kCdpReadChunk];
  ssize_t count;
  do {
    count = ::read(ours_, buffer, sizeof buffer);
  } while (count < 0 && errno == EINTR);
  if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  if (count <= 0) {
    end();
    return;
  }
  partial_.append(buffer, static_cast<std::size_t>(count));
  const base::LifetimeToken alive = life_.token();
  std::size_t start = 0;
  std::size_t nul;
  std::vector<std::string> complete;
  while ((nul = partial_.find('\0', start)) != std::string::npos) {
    complete.push_back(partial_.substr(start, nul - start));
    start = nul + 1;
  }
  partial_.erase(0, start);
  if (partial_.size() > maxMessageBytes_) {
    end();
    return;
  }
  for (const std::string& message : complete) {
    if (messages_.isClosed()) return;
    messages_.add(message);
    if (alive.ended()) return;
  }
}

void CdpPipe::send(std::string message) {
  if (ours_ < 0 || messages_.isClosed()) return;
  pendingOutput_ += message;
  pendingOutput_.push_back('\0');
  if (!writeWatch_.isActive()) flush();
}

void CdpPipe::flush() {
  while (!pendingOutput_.empty()) {
    // No SIGPIPE when the browser has gone: the write fails and the connection ends.
    const ssize_t written = ::send(ours_, pendingOutput_.data(), pendingOutput_.size(), MSG_NOSIGNAL);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!writeWatch_.isActive())
          writeWatch_ = base::FdWatch(ours_, base::IoEvent::writable, [this] { flush(); });
        return;
      }
      pendingOutput_.clear();
      end();
      return;
    }
    pendingOutput_.erase(0, static_cast<std::size_t>(written));
  }
  writeWatch_.cancel();
}

void CdpPipe::close() { end(); }

void CdpPipe::end() {
  readWatch_.cancel();
  writeWatch_.cancel();
  pendingOutput_.clear();
  partial_.clear();
  closeCdpDescriptor(ours_);
  if (!messages_.isClosed() && base::EventLoop::currentOrNull()) messages_.close();
}

}  // namespace tovik::editor
