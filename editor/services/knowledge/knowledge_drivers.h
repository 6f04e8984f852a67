#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/async/future.h"

namespace tovik::agents {
class KnowledgeDriver;
}

namespace tovik::editor {

// The documentation answerer of each agent back end, built on its first question and kept until
// the next reset. Concurrent questions to one back end share one build.
class KnowledgeDrivers {
 public:
  using Driver = std::shared_ptr<agents::KnowledgeDriver>;
  // None: the back end has no answerer (now).
  using Build = std::function<base::Future<Driver>(const std::string& backendId)>;
  using Dispose = std::function<base::Future<void>(const std::string& backendId, Driver driver)>;

  KnowledgeDrivers(Build build, Dispose dispose) : build_(std::move(build)), dispose_(std::move(dispose)) {}

  // A build that fails passes its failure on; one that gives none is tried again next time.
  base::Future<Driver> forBackend(std::string backendId);
  // Disposes of every ready driver, in the order they were built; builds under way go on.
  base::Future<void> reset();

  [[nodiscard]] std::size_t readyCount() const { return ready_.size(); }

 private:
  static base::Future<Driver> buildAndKeep(std::shared_ptr<KnowledgeDrivers*> self, Build build,
                                           std::string backendId);
  void keep(const std::string& backendId, Driver driver);

  Build build_;
  Dispose dispose_;
  std::vector<std::pair<std::string, Driver>> ready_;
  std::map<std::string, base::Future<Driver>> pending_;
  // Cleared when the object goes, so a build that ends later records nothing.
  std::shared_ptr<KnowledgeDrivers*> self_ = std::make_shared<KnowledgeDrivers*>(this);

 public:
  ~KnowledgeDrivers() { *self_ = nullptr; }
  KnowledgeDrivers(const KnowledgeDrivers&) = delete;
  KnowledgeDrivers& operator=(const KnowledgeDrivers&) = delete;
};

}  // namespace tovik::editor
