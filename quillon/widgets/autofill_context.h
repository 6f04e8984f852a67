#pragma once

#include <functional>

namespace quillon {

// What ends the platform's autofill context: keep what the user entered for later, or drop it.
enum class AutofillContextAction { commit, cancel };

// The platform's autofill service. A window host connects it where the platform offers one;
// without a connection finishing a context does nothing.
class AutofillContext {
 public:
  // Ends the current autofill context.
  static void finish(AutofillContextAction action);
  // Connects the platform's service; the returned id disconnects it again.
  static int connectPlatform(std::function<void(AutofillContextAction)> finish);
  static void disconnectPlatform(int id);
};

}  // namespace quillon
