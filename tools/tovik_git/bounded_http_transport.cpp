/*
 * Puts a counting layer around libgit2's http subtransport for remotes of both schemes.
 * Registration installs makeTransport, whose smart transport calls makeSubtransport, and each
 * action on that subtransport yields a stream wrapping the inner one. Reads, writes and frees are
 * forwarded, and reads of a reference list are also measured. The count and the start time live in
 * the stream, so requests share no budget.
 */
#include "tools/tovik_git/bounded_http_transport.h"

#include <git2.h>
#include <git2/sys/transport.h>

#include <string>

namespace tovik_git {
// Named, not anonymous: the engine is built in batches of files that share one unit.
namespace bounded_http {

using Clock = std::chrono::steady_clock;

// A stream of libgit2's http subtransport, counted while it carries the reference list.
struct BoundedStream {
  // Must stay the first member: libgit2 hands the callbacks a pointer to it, and they cast that
  // back to the whole struct.
  git_smart_subtransport_stream parent{};
  git_smart_subtransport_stream* inner = nullptr;
  bool referenceList = false;
  std::size_t bytes = 0;
  Clock::time_point startedAt = Clock::now();
};

// Leaves the message as libgit2's last error; the -1 then travels up through the transport as an
// ordinary failure.
int fail(const std::string& message) {
  git_error_set_str(GIT_ERROR_NET, message.c_str());
  return -1;
}

int streamRead(git_smart_subtransport_stream* raw, char* buffer, size_t size, size_t* read) {
  auto* stream = reinterpret_cast<BoundedStream*>(raw);
  const int result = stream->inner->read(stream->inner, buffer, size, read);
  // On an error *read may hold nothing useful, so the count is left alone. Pack data also leaves
  // here, since a large clone may rightly exceed the limit.
  if (result < 0 || !stream->referenceList) return result;
  stream->bytes += *read;
  // Exactly 33554432 bytes still pass; the next byte fails. The bytes are counted across reads, so
  // small chunks add up.
  if (stream->bytes > kMaxReferenceListBytes)
    return fail("the host's list of branches and tags passed " + std::to_string(kMaxReferenceListBytes >> 20) +
                " MiB; the request was stopped");
  if (Clock::now() - stream->startedAt > kReferenceListTimeLimit)
    return fail("the host took longer than " + std::to_string(kReferenceListTimeLimit.count()) +
                " s to send its list of branches and tags; the request was stopped");
  return result;
}

int streamWrite(git_smart_subtransport_stream* raw, const char* buffer, size_t length) {
  auto* stream = reinterpret_cast<BoundedStream*>(raw);
  return stream->inner->write(stream->inner, buffer, length);
}

void streamFree(git_smart_subtransport_stream* raw) {
  auto* stream = reinterpret_cast<BoundedStream*>(raw);
  stream->inner->free(stream->inner);
  delete stream;
}

struct BoundedSubtransport {
  git_smart_subtransport parent{};
  git_smart_subtransport* inner = nullptr;
};

int subtransportAction(git_smart_subtransport_stream** out, git_smart_subtransport* raw, const char* url,
                       git_smart_service_t action) {
  auto* transport = reinterpret_cast<BoundedSubtransport*>(raw);
  git_smart_subtransport_stream* inner = nullptr;
  // The inner stream is opened before the wrapper is allocated, so a failure leaves nothing to
  // free.
  if (const int result = transport->inner->action(&inner, transport->inner, url, action); result < 0) return result;
  auto* stream = new BoundedStream();
  stream->parent.subtransport = raw;
  stream->parent.read = streamRead;
  stream->parent.write = streamWrite;
  stream->parent.free = streamFree;
  stream->inner = inner;
  stream->referenceList = action == GIT_SERVICE_UPLOADPACK_LS || action == GIT_SERVICE_RECEIVEPACK_LS;
  *out = &stream->parent;
  return 0;
}

int subtransportClose(git_smart_subtransport* raw) {
  auto* transport = reinterpret_cast<BoundedSubtransport*>(raw);
  return transport->inner->close(transport->inner);
}

void subtransportFree(git_smart_subtransport* raw) {
  auto* transport = reinterpret_cast<BoundedSubtransport*>(raw);
  // The wrapper owns the inner subtransport, and its pointer is lost with the delete, so the inner
  // one goes first.
  transport->inner->free(transport->inner);
  delete transport;
}

int makeSubtransport(git_smart_subtransport** out, git_transport* owner, void*) {
  git_smart_subtransport* inner = nullptr;
  if (const int result = git_smart_subtransport_http(&inner, owner, nullptr); result < 0) return result;
  auto* transport = new BoundedSubtransport();
  transport->parent.action = subtransportAction;
  transport->parent.close = subtransportClose;
  transport->parent.free = subtransportFree;
  transport->inner = inner;
  *out = &transport->parent;
  return 0;
}

int makeTransport(git_transport** out, git_remote* owner, void*) {
  // Stateless, as libgit2's own http transport is.
  static git_smart_subtransport_definition definition = {makeSubtransport, 1, nullptr};
  return git_transport_smart(out, owner, &definition);
}

}  // namespace bounded_http

void registerBoundedHttpTransport() {
  for (const char* prefix : {"http", "https"}) {
    // Registering a prefix that is already registered fails, so a former registration goes first.
    // When there is none, the error code is ignored.
    git_transport_unregister(prefix);
    git_transport_register(prefix, bounded_http::makeTransport, nullptr);
  }
}

}  // namespace tovik_git
