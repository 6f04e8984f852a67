/*
 * Keeps one process-wide table of drop listeners and passes each drop to them in id order, the
 * order they were added.
 */
#include "quillon/services/file_drop.h"

#include <map>

namespace quillon {
namespace {

struct Listeners {
  std::map<int, FileDrop::Listener> byId;
  int nextId = 1;
};

Listeners& listeners() {
  static Listeners all;
  return all;
}

}  // namespace

int FileDrop::addListener(Listener listener) {
  Listeners& all = listeners();
  all.byId.emplace(all.nextId, std::move(listener));
  return all.nextId++;
}

void FileDrop::removeListener(int id) { listeners().byId.erase(id); }

void FileDrop::dispatch(Offset logicalPosition, const std::vector<std::string>& paths) {
  // A listener may remove itself while it hears the drop.
  const std::map<int, Listener> current = listeners().byId;
  // The lookup skips a listener that an earlier one removed during this drop; one added meanwhile
  // waits for the next.
  for (const auto& [id, listener] : current)
    if (listeners().byId.count(id)) listener(logicalPosition, paths);
}

}  // namespace quillon
