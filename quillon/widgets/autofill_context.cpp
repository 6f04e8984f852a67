#include "quillon/widgets/autofill_context.h"

#include <utility>

namespace quillon {
namespace {

// The platform's autofill service is one per process, like its text input.
struct Connection {
  int id = 0;
  std::function<void(AutofillContextAction)> finish;
};

Connection& connection() {
  static Connection current;
  return current;
}

int nextId = 0;

}  // namespace

void AutofillContext::finish(AutofillContextAction action) {
  // A copy: the platform may disconnect while it finishes.
  auto finish = connection().finish;
  if (finish) finish(action);
}

int AutofillContext::connectPlatform(std::function<void(AutofillContextAction)> finish) {
  connection() = Connection{++nextId, std::move(finish)};
  return connection().id;
}

void AutofillContext::disconnectPlatform(int id) {
  if (connection().id == id) connection() = Connection{};
}

}  // namespace quillon
