/*
 * Turns a project's list of conversations into JSON and back, and derives changed copies of it.
 * SessionRegistry::fromJson hands each entry to SessionMeta::fromJson, which relies on isSessionId
 * and parseSessionTime to decide whether the entry is usable. The editing methods are const and
 * return a new registry, so a change takes effect only when the caller keeps or saves the result.
 * Dates are written as local time cut to milliseconds, so a session read back can differ from the
 * written one in its finer digits.
 */
#include "agents/coding_agent/session_registry.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/json/json.h"

namespace tovik::agents::claude_code {

std::string formatSessionTime(SessionTime time) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  long long fraction = millis % 1000;
  // Integer division rounds toward zero, so a time before 1970 can leave a negative remainder. For
  // -1 ms the quotient is 0 and the remainder -1; borrowing a second gives second -1 with fraction
  // 999.
  if (fraction < 0) {
    fraction += 1000;
    --seconds;
  }
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lld", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, fraction);
  return text;
}

// Reads from left to right, with `at` marking the first character not yet taken: 10 after the
// date, 16 after "T09:30", 19 after ":00". Text left over at that point has to begin as a zone,
// else the result is nullopt.
std::optional<SessionTime> parseSessionTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  // %n is stored only after everything before it has matched, and the comparison with 10 insists
  // on full widths: "2026-1-05" fills all three numbers but consumes 9 characters, so it is
  // refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &year, &month, &day, &consumed) != 3 || consumed != 10) {
    return std::nullopt;
  }
  std::size_t at = 10;
  long long micros = 0;
  if (at < text.size() && (text[at] == 'T' || text[at] == ' ')) {
    int timeConsumed = 0;
    if (std::sscanf(text.c_str() + at + 1, "%2d:%2d%n", &hour, &minute, &timeConsumed) != 2 || timeConsumed != 5) {
      return std::nullopt;
    }
    at += 6;
    if (at < text.size() && text[at] == ':') {
      int secondConsumed = 0;
      if (std::sscanf(text.c_str() + at + 1, "%2d%n", &second, &secondConsumed) != 1 || secondConsumed != 2) {
        return std::nullopt;
      }
      at += 3;
      if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        ++at;
        // The first fraction digit counts 100000 microseconds, the second 10000: ".25" gives
        // 200000 + 50000. After six digits the scale is 0, so further digits are passed over and
        // add nothing.
        long long scale = 100000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
          micros += (text[at] - '0') * scale;
          scale /= 10;
          ++at;
        }
      }
    }
  }
  // mktime and timegm carry out-of-range fields over instead of failing, so month 13 would become
  // January of the next year without this check.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  std::time_t seconds;
  if (at == text.size()) {
    // -1 lets mktime work out whether daylight saving time applies on that date; 0 would read
    // summer times as standard time.
    parts.tm_isdst = -1;
    seconds = std::mktime(&parts);
  } else {
    int offsetMinutes = 0;
    if (text[at] == 'Z' && at + 1 == text.size()) {
      offsetMinutes = 0;
    } else if (text[at] == '+' || text[at] == '-') {
      int offsetHours = 0, offsetRest = 0;
      if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &offsetHours, &offsetRest) < 1) return std::nullopt;
      offsetMinutes = (offsetHours * 60 + offsetRest) * (text[at] == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
    // timegm takes the fields as UTC whatever the local zone is. Subtracting the offset gives the
    // UTC instant: 10:00 with "+01:00" becomes 09:00.
    seconds = ::timegm(&parts) - offsetMinutes * 60;
  }
  return std::chrono::system_clock::from_time_t(seconds) + std::chrono::microseconds(micros);
}

base::Json SessionMeta::toJson() const {
  base::Json json = base::Json::object();
  json["id"] = id;
  json["title"] = title;
  json["titleOverridden"] = titleOverridden;
  json["createdAt"] = formatSessionTime(createdAt);
  json["updatedAt"] = formatSessionTime(updatedAt);
  json["archived"] = archived;
  json["messageCount"] = messageCount;
  if (lastPreview) json["lastPreview"] = *lastPreview;
  return json;
}

std::optional<SessionMeta> SessionMeta::fromJson(const base::Json& json) {
  const std::optional<std::string> id = base::getString(json, "id");
  const std::optional<std::string> title = base::getString(json, "title");
  const std::optional<std::string> created = base::getString(json, "createdAt");
  const std::optional<std::string> updated = base::getString(json, "updatedAt");
  if (!id || !title || !created || !updated || !isSessionId(*id)) return std::nullopt;
  const std::optional<SessionTime> createdAt = parseSessionTime(*created);
  const std::optional<SessionTime> updatedAt = parseSessionTime(*updated);
  if (!createdAt || !updatedAt) return std::nullopt;
  SessionMeta meta;
  meta.id = *id;
  meta.title = *title;
  // From here on fields are optional: without them a session reads as not overridden, not
  // archived, with 0 messages and no preview.
  meta.titleOverridden = base::getBool(json, "titleOverridden").value_or(false);
  meta.createdAt = *createdAt;
  meta.updatedAt = *updatedAt;
  meta.archived = base::getBool(json, "archived").value_or(false);
  meta.messageCount = base::getInt(json, "messageCount").value_or(0);
  meta.lastPreview = base::getString(json, "lastPreview");
  return meta;
}

namespace {

// Works on a copy, so the stored order stays as it is. The stable sort keeps sessions with equal
// update times in their stored order.
std::vector<SessionMeta> newestFirst(const std::vector<SessionMeta>& sessions, bool archived) {
  std::vector<SessionMeta> chosen;
  std::copy_if(sessions.begin(), sessions.end(), std::back_inserter(chosen),
               [archived](const SessionMeta& meta) { return meta.archived == archived; });
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const SessionMeta& a, const SessionMeta& b) { return a.updatedAt > b.updatedAt; });
  return chosen;
}

}  // namespace

std::vector<SessionMeta> SessionRegistry::active() const { return newestFirst(sessions, false); }
std::vector<SessionMeta> SessionRegistry::archived() const { return newestFirst(sessions, true); }

std::optional<SessionMeta> SessionRegistry::byId(const std::string& id) const {
  for (const SessionMeta& meta : sessions) {
    if (meta.id == id) return meta;
  }
  return std::nullopt;
}

SessionRegistry SessionRegistry::upsert(const SessionMeta& meta) const {
  SessionRegistry copy = *this;
  for (SessionMeta& existing : copy.sessions) {
    if (existing.id == meta.id) {
      existing = meta;
      return copy;
    }
  }
  copy.sessions.push_back(meta);
  return copy;
}

// Drops every entry with this id and also clears the active id when it names the removed session,
// so the copy does not point at a conversation it no longer holds.
SessionRegistry SessionRegistry::removeById(const std::string& id) const {
  SessionRegistry copy = *this;
  std::erase_if(copy.sessions, [&id](const SessionMeta& meta) { return meta.id == id; });
  if (copy.activeSessionId == id) copy.activeSessionId.reset();
  return copy;
}

SessionRegistry SessionRegistry::withActive(std::optional<std::string> id) const {
  SessionRegistry copy = *this;
  copy.activeSessionId = std::move(id);
  return copy;
}

base::Json SessionRegistry::toJson() const {
  base::Json json = base::Json::object();
  json["version"] = version;
  if (activeSessionId) json["activeSessionId"] = *activeSessionId;
  base::Json list = base::Json::array();
  for (const SessionMeta& meta : sessions) list.push_back(meta.toJson());
  json["sessions"] = std::move(list);
  return json;
}

SessionRegistry SessionRegistry::fromJson(const base::Json& json) {
  if (!json.is_object()) return {};
  SessionRegistry registry;
  registry.version = static_cast<int>(base::getInt(json, "version").value_or(1));
  // The active id is checked for its form only, not against the list below, so byId on it can
  // still return nullopt.
  registry.activeSessionId = base::getString(json, "activeSessionId");
  if (registry.activeSessionId && !isSessionId(*registry.activeSessionId)) registry.activeSessionId.reset();
  if (const base::Json* list = base::getArray(json, "sessions")) {
    for (const base::Json& entry : *list) {
      // An entry that is no object is skipped, but an object that does not read as a session gives
      // up the whole registry, including the sessions already collected.
      if (!entry.is_object()) continue;
      std::optional<SessionMeta> meta = SessionMeta::fromJson(entry);
      if (!meta) return {};
      registry.sessions.push_back(std::move(*meta));
    }
  }
  return registry;
}

// The explicit ranges accept ASCII only and do not depend on the locale. With no "/" or "."
// allowed, an accepted id stays a single path component when it is joined into a transcript path.
bool isSessionId(const std::string& text) {
  if (text.empty() || text.size() > 64 || text.front() == '-') return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::string generateClaudeSessionId() {
  unsigned char bytes[16];
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked for, so each round requests only the part still
  // missing.
  while (filled < sizeof bytes) {
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 the variant,
  // binary 10: 0xAB turns into 0x4B and 0xFF into 0xBF. The other 122 bits stay random.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static const char* kHex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36 characters
    // in all, which isSessionId accepts.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[bytes[i] >> 4];
    id += kHex[bytes[i] & 0x0F];
  }
  return id;
}

}  // namespace tovik::agents::claude_code
