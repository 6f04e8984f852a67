/*
 * Checks the logger from several sides: its failure before initialisation, the lines a facade
 * hands to its sink, and the class names behind the bracketed prefix. A small service in another
 * namespace logs through the mixin as a real owner would. The process logger is shared by all
 * tests of the binary, so its checks either run in a process of their own or initialise it first.
 */
#include "app/logging/app_logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
  // A virtual destructor makes the class polymorphic, so typeid on a Base reference gives the
  // object's own class.
  virtual ~Base() = default;
};
class Derived : public Base {};

template <class T>
struct Box {};

const std::string kNotInitialized =
    "App logger has not been initialized. Call initializeAppLogger() in main() before using the logger.";

// What is wrong with logging before initialisation, or nothing.
std::string loggingBeforeInitializationFault() {
  // Both ways to the logger are tried, directly and through the mixin, and the text is compared as
  // well as the type.
  try {
    appLogger();
    return "appLogger() did not throw";
  } catch (const StateError& e) {
    if (e.what() != kNotInitialized) return std::string("appLogger() threw: ") + e.what();
  }
  try {
    project::ProjectService().load();
    return "log() did not throw";
  } catch (const StateError& e) {
    if (e.what() != kNotInitialized) return std::string("log() threw: ") + e.what();
  }
  return "";
}

// Other tests of the binary initialise the process logger, so the check runs in a fresh run of
// the binary that runs this test alone.
TEST(AppLoggerTest, LoggingBeforeInitializationFailsWithTheStateError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports on stderr and by its exit code, so the fault's text is at hand when the
  // pattern does not match.
  EXPECT_EXIT(
      {
        const std::string fault = loggingBeforeInitializationFault();
        std::fprintf(stderr, "%s", fault.empty() ? "no fault" : fault.c_str());
        std::exit(fault.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^no fault$");
}

TEST(AppLoggerTest, FacadePutsTheOwnerNameInBracketsAtEveryLevel) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  // The first function decides which levels pass and the second receives the finished line; here
  // debug is dropped.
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
  // Only the outer namespaces go: cutting after the last colons would leave ProjectService> here.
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
  // The old address is only compared, not read: a second initialisation puts a new logger in its
  // place.
  AppLogger* first = &appLogger();
  initializeAppLogger();
  EXPECT_NE(&appLogger(), first);
}

}  // namespace
}  // namespace tovik::app
