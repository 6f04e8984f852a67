#include "app/logging/app_logger.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/logging/logger_mixin.h"
#include "app/logging/state_error.h"

namespace tovik::project {
class ProjectService : public app::LoggerMixin<ProjectService> {
 public:
  void load() const { log().info("loaded"); }
};
}  // namespace tovik::project

namespace tovik::app {
namespace {

class Base : public LoggerMixin<Base> {
 public:
  virtual ~Base() = default;
};
class Derived : public Base {};

template <class T>
struct Box {};

const std::string kNotInitialized =
    "App logger has not been initialized. Call initializeAppLogger() in main() before using the logger.";

// Runs first in this binary: nothing has initialised the process logger yet.
TEST(AppLoggerTest, LoggingBeforeInitializationFailsWithTheStateError) {
  try {
    appLogger();
    FAIL() << "appLogger() did not throw";
  } catch (const StateError& e) {
    EXPECT_EQ(e.what(), kNotInitialized);
  }
  try {
    project::ProjectService().load();
    FAIL() << "log() did not throw";
  } catch (const StateError& e) {
    EXPECT_EQ(e.what(), kNotInitialized);
  }
}

TEST(AppLoggerTest, FacadePutsTheOwnerNameInBracketsAtEveryLevel) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  AppLogger logger(
      [](LogLevel level) { return level != LogLevel::debug; },
      [&](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
  LogFacade facade(logger, "ProjectService");
  facade.debug("filtered out");
  facade.info("loaded");
  facade.warning("slow");
  facade.error("failed");
  EXPECT_EQ(lines,
            (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::info, "[ProjectService] loaded"},
                                                           {LogLevel::warning, "[ProjectService] slow"},
                                                           {LogLevel::error, "[ProjectService] failed"}}));
}

TEST(AppLoggerTest, MixinNamesTheObjectsClassWithoutNamespaces) {
  EXPECT_EQ(unqualifiedClassName(typeid(project::ProjectService)), "ProjectService");
  EXPECT_EQ(unqualifiedClassName(typeid(Box<project::ProjectService>)),
            "Box<tovik::project::ProjectService>");
  Derived derived;
  const Base& asBase = derived;
  EXPECT_EQ(unqualifiedClassName(typeid(asBase)), "Derived");
}

TEST(AppLoggerTest, ProcessLoggerPrintsTheLineInDebugBuildsOnly) {
  initializeAppLogger();
  testing::internal::CaptureStdout();
  project::ProjectService().load();
  const std::string printed = testing::internal::GetCapturedStdout();
#ifdef NDEBUG
  EXPECT_EQ(printed, "");
#else
  EXPECT_EQ(printed, "[ProjectService] loaded\n");
#endif
  AppLogger* first = &appLogger();
  initializeAppLogger();
  EXPECT_NE(&appLogger(), first);
}

}  // namespace
}  // namespace tovik::app
