#include "quillon/services/app_lifecycle.h"

#include <algorithm>
#include <cstdlib>

namespace quillon {
namespace {

struct LifecycleSlots {
  std::vector<AppLifecycleObserver*> observers;
  std::optional<AppLifecycleState> state;
};

LifecycleSlots& slots() {
  static LifecycleSlots instance;
  return instance;
}

}  // namespace

void AppLifecycle::addObserver(AppLifecycleObserver* observer) {
  auto& list = slots().observers;
  if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void AppLifecycle::removeObserver(AppLifecycleObserver* observer) { std::erase(slots().observers, observer); }

std::size_t AppLifecycle::observerCount() { return slots().observers.size(); }

std::optional<AppLifecycleState> AppLifecycle::state() { return slots().state; }

void AppLifecycle::handleAppLifecycleState(AppLifecycleState state) {
  if (slots().state == state) return;
  slots().state = state;
  const std::vector<AppLifecycleObserver*> observers = slots().observers;
  for (AppLifecycleObserver* observer : observers) observer->didChangeAppLifecycleState(state);
}

void AppLifecycle::handleLocalesChanged() {
  const std::vector<std::string> locales = preferredLocales();
  const std::vector<AppLifecycleObserver*> observers = slots().observers;
  for (AppLifecycleObserver* observer : observers) observer->didChangeLocales(locales);
}

std::vector<std::string> AppLifecycle::preferredLocales() {
  return localesFromEnvironment([](const char* name) { return std::getenv(name); });
}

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
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t colon = std::min(text.find(':', start), text.size());
      add(text.substr(start, colon - start));
      start = colon + 1;
    }
    if (!tags.empty()) return tags;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = getenv(variable); value && *value) {
      add(value);
      break;
    }
  }
  return tags;
}

}  // namespace quillon
