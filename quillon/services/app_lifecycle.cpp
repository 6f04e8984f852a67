/*
 * Keeps lifecycle state and observers in records and tells the observers about state and locale
 * changes. Calls act on the current record, or on a process-wide one when none is set; only
 * removal reaches every living record. Preferred locales are read afresh from the environment on
 * each request.
 */
#include "quillon/services/app_lifecycle.h"

#include <algorithm>
#include <cstdlib>

namespace quillon {
namespace {

// Every record alive, so that an observer leaves its record whichever program runs then.
std::vector<AppLifecycleRecord*>& liveRecords() {
  static std::vector<AppLifecycleRecord*> records;
  return records;
}

// Its constructor calls liveRecords, so that list is completed first and destroyed later. The
// record's destructor can therefore still remove itself from the list at exit.
AppLifecycleRecord& processRecord() {
  static AppLifecycleRecord record;
  return record;
}

AppLifecycleRecord*& currentRecord() {
  static AppLifecycleRecord* record = nullptr;
  return record;
}

constexpr const char* kStatePrefix = "AppLifecycleState.";

}  // namespace

AppLifecycleRecord::AppLifecycleRecord() { liveRecords().push_back(this); }

AppLifecycleRecord::~AppLifecycleRecord() {
  std::erase(liveRecords(), this);
  // Destroying the current record falls back to the process record, not to whichever record was
  // current before.
  if (currentRecord() == this) currentRecord() = nullptr;
}

// Returns the previous record so the caller can restore it later. Null selects the process record,
// and ownership is not taken.
AppLifecycleRecord* exchangeAppLifecycleRecord(AppLifecycleRecord* record) {
  AppLifecycleRecord* before = currentRecord();
  currentRecord() = record;
  return before;
}

namespace {

AppLifecycleRecord& record() {
  AppLifecycleRecord* current = currentRecord();
  return current ? *current : processRecord();
}

}  // namespace

// Adding the same observer twice to a record has no effect, so it is notified once. The pointer is
// not owned.
void AppLifecycle::addObserver(AppLifecycleObserver* observer) {
  auto& list = record().observers_;
  if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void AppLifecycle::removeObserver(AppLifecycleObserver* observer) {
  (void)processRecord();
  for (AppLifecycleRecord* each : liveRecords()) std::erase(each->observers_, observer);
}

std::size_t AppLifecycle::observerCount() { return record().observers_.size(); }

std::optional<AppLifecycleState> AppLifecycle::state() { return record().state_; }

void AppLifecycle::handleAppLifecycleState(AppLifecycleState state) {
  AppLifecycleRecord& current = record();
  if (current.state_ == state) return;
  // Stored before notifying, so an observer that asks for the state sees the new one.
  current.state_ = state;
  // Iterating over a copy keeps the loop valid when an observer adds or removes observers; one
  // added now waits for the next change.
  const std::vector<AppLifecycleObserver*> observers = current.observers_;
  for (AppLifecycleObserver* observer : observers) observer->didChangeAppLifecycleState(state);
}

// "AppLifecycleState.paused" gives paused. A missing prefix or an unknown name gives none.
std::optional<AppLifecycleState> AppLifecycle::stateFromMessage(const std::string& message) {
  if (message.rfind(kStatePrefix, 0) != 0) return std::nullopt;
  const std::string name = message.substr(std::string(kStatePrefix).size());
  if (name == "resumed") return AppLifecycleState::resumed;
  if (name == "inactive") return AppLifecycleState::inactive;
  if (name == "hidden") return AppLifecycleState::hidden;
  if (name == "paused") return AppLifecycleState::paused;
  if (name == "detached") return AppLifecycleState::detached;
  return std::nullopt;
}

void AppLifecycle::handleLocalesChanged() {
  const std::vector<std::string> locales = preferredLocales();
  const std::vector<AppLifecycleObserver*> observers = record().observers_;
  for (AppLifecycleObserver* observer : observers) observer->didChangeLocales(locales);
}

std::vector<std::string> AppLifecycle::preferredLocales() {
  return localesFromEnvironment([](const char* name) { return std::getenv(name); });
}

// The user's order decides, not the order of supported. With de-AT then fr-FR preferred, and en
// and fr supported, the result is fr. Entries in supported must be bare languages, because the
// region is cut off before comparing.
std::string AppLifecycle::preferredLanguageAmong(const std::vector<std::string>& supported) {
  for (const std::string& tag : preferredLocales()) {
    const std::string language = tag.substr(0, tag.find_first_of("-_"));
    if (std::find(supported.begin(), supported.end(), language) != supported.end()) return language;
  }
  return supported.empty() ? std::string() : supported.front();
}

// "pt_BR.UTF-8" becomes "pt-BR", and "C.UTF-8" gives none because the encoding is dropped before
// the check.
std::optional<std::string> AppLifecycle::languageTagOf(const std::string& posixLocale) {
  std::string name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

std::vector<std::string> AppLifecycle::localesFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  std::vector<std::string> tags;
  auto add = [&tags](const std::string& name) {
    std::optional<std::string> tag = languageTagOf(name);
    if (tag && std::find(tags.begin(), tags.end(), *tag) == tags.end()) tags.push_back(*tag);
  };
  if (const char* list = getenv("LANGUAGE"); list && *list) {
    std::string text = list;
    // The <= lets the last entry through, including an empty one, which languageTagOf rejects.
    // After it, start is size + 1 and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t colon = std::min(text.find(':', start), text.size());
      add(text.substr(start, colon - start));
      start = colon + 1;
    }
    // A list with no usable entry, such as "C", falls through to the variables below.
    if (!tags.empty()) return tags;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = getenv(variable); value && *value) {
      add(value);
      // The first variable that is not empty decides even if it yields no tag: LC_ALL=C hides
      // LANG=de_DE and leaves the list empty.
      break;
    }
  }
  return tags;
}

}  // namespace quillon
