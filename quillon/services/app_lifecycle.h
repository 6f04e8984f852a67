#pragma once

// The application's lifecycle as the platform reports it, and the user's preferred locales,
// with the observers that follow both.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillon {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

class AppLifecycleObserver {
 public:
  virtual ~AppLifecycleObserver() = default;
  virtual void didChangeAppLifecycleState(AppLifecycleState state) { (void)state; }
  virtual void didChangeLocales(const std::vector<std::string>& locales) { (void)locales; }
};

// The lifecycle of one program: its state and the observers that follow it. The process's own
// program has one from the start; a host that runs a second program in the process gives it its
// own and puts it in while that program runs (exchangeAppLifecycleRecord), so the two never hear
// each other's states.
class AppLifecycleRecord {
 public:
  AppLifecycleRecord();
  ~AppLifecycleRecord();
  AppLifecycleRecord(const AppLifecycleRecord&) = delete;
  AppLifecycleRecord& operator=(const AppLifecycleRecord&) = delete;

 private:
  friend class AppLifecycle;
  std::vector<AppLifecycleObserver*> observers_;
  std::optional<AppLifecycleState> state_;
};

// Makes `record` the one AppLifecycle reaches (null: the process's own) and gives back the one
// it replaced.
AppLifecycleRecord* exchangeAppLifecycleRecord(AppLifecycleRecord* record);

class AppLifecycle {
 public:
  static void addObserver(AppLifecycleObserver* observer);
  // From whichever program's record holds it.
  static void removeObserver(AppLifecycleObserver* observer);
  static std::size_t observerCount();

  // None until the platform first reported.
  static std::optional<AppLifecycleState> state();
  // Tells the observers when the state changes.
  static void handleAppLifecycleState(AppLifecycleState state);
  // "AppLifecycleState.paused" and the like; none for any other text.
  static std::optional<AppLifecycleState> stateFromMessage(const std::string& message);
  // Re-reads the preferred locales and tells the observers.
  static void handleLocalesChanged();

  // The user's preferred locales as language tags, in order ("de_DE.UTF-8" gives "de-DE").
  static std::vector<std::string> preferredLocales();
  // From LANGUAGE (a ":" list), else the first of LC_ALL, LC_MESSAGES and LANG that is set.
  static std::vector<std::string> localesFromEnvironment(const std::function<const char*(const char*)>& getenv);
  // The language of the first preferred locale that is one of `supported` ("en", "ru"), else the
  // first of `supported`: the basic resolution of an interface language.
  static std::string preferredLanguageAmong(const std::vector<std::string>& supported);
  // A POSIX locale name as a language tag; none for "C", "POSIX" and the empty name.
  static std::optional<std::string> languageTagOf(const std::string& posixLocale);
};

}  // namespace quillon
