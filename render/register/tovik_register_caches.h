#pragma once

#include <map>
#include <memory>
#include <string>

namespace tovik::render {

class TovikRecordsController;
class TovikRegister;
class TovikRegisterContext;
class TovikRuntimeScope;
class TovikStorageController;
class TovikStringsController;

// What the renderer makes from a host's services on first use and keeps for as long as the host
// lives, so that a host made after another starts from nothing.
struct TovikRegisterCaches {
  TovikRegisterCaches();
  ~TovikRegisterCaches();
  TovikRegisterCaches(const TovikRegisterCaches&) = delete;
  TovikRegisterCaches& operator=(const TovikRegisterCaches&) = delete;

  // The records controller made last and the strings controller of the default ambient scope;
  // declared first, they outlive the controllers below that leave them.
  std::weak_ptr<TovikRecordsController> latestRecordsController;
  std::weak_ptr<TovikStringsController> currentStringsController;
  std::shared_ptr<TovikRecordsController> recordsController;
  std::shared_ptr<TovikStorageController> storageController;
  std::map<std::string, std::shared_ptr<TovikRuntimeScope>> scopes;
  // What a higher layer registered builders of with the default register, such as the product
  // window's interface; declared before it, it outlives the builders that use it.
  std::shared_ptr<void> keptForDefaultRegister;
  std::unique_ptr<TovikRegister> defaultRegister;
  // The navigator, input and file APIs of the default scope; declared last, they go first.
  std::shared_ptr<void> scopeControllers;
  // The context whose values are in the host's slots now, or null for the host's own.
  TovikRegisterContext* activeContext = nullptr;
};

}  // namespace tovik::render
