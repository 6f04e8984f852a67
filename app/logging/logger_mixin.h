#pragma once

#include <string>
#include <typeinfo>

#include "app/logging/app_logger.h"
#include "app/logging/log_facade.h"

namespace tovik::app {

// The class name of a type without its namespaces ("tovik::project::ProjectService" gives
// "ProjectService").
std::string unqualifiedClassName(const std::type_info& type);

// Gives a class the getter `log()`, which logs through the process logger with the class's name
// in front: `class ProjectService : public LoggerMixin<ProjectService>`. For a polymorphic class
// the name is that of the object's actual class.
template <class Owner>
class LoggerMixin {
 public:
  // Throws StateError before initializeAppLogger.
  LogFacade log() const {
    // Through a reference: typeid of `*this` would test `this` for null, which it never is.
    const Owner& self = static_cast<const Owner&>(*this);
    return LogFacade(appLogger(), unqualifiedClassName(typeid(self)));
  }

 protected:
  LoggerMixin() = default;
  ~LoggerMixin() = default;
};

}  // namespace tovik::app
