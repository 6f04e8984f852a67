#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tovik::editor {

class LivePreviewBackend;
struct BackendBuildContext;

using BackendFactory = std::function<std::unique_ptr<LivePreviewBackend>(const BackendBuildContext& context)>;

// The process's preview back ends by identifier. Entries are added or replaced, never removed.
class BackendRegistry {
 public:
  static BackendRegistry& instance();

  // A later factory for the same identifier replaces the earlier one.
  void registerBackend(const std::string& id, BackendFactory factory);
  bool isRegistered(const std::string& id) const { return factories_.count(id) != 0; }
  // Null for an identifier without a factory.
  std::unique_ptr<LivePreviewBackend> create(const std::string& id, const BackendBuildContext& context) const;

 private:
  std::map<std::string, BackendFactory> factories_;
};

}  // namespace tovik::editor
