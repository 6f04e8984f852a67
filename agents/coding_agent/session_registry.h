#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::agents::claude_code {

using SessionTime = std::chrono::system_clock::time_point;

// Local ISO-8601 text without a zone ("2026-12-17T09:30:00.000"), and its reading back; a text
// with a zone ("Z", "+01:00") is read in that zone.
std::string formatSessionTime(SessionTime time);
std::optional<SessionTime> parseSessionTime(const std::string& text);

// One conversation of the coding agent in a project.
struct SessionMeta {
  std::string id;
  std::string title;
  bool titleOverridden = false;
  SessionTime createdAt{};
  SessionTime updatedAt{};
  bool archived = false;
  long long messageCount = 0;
  std::optional<std::string> lastPreview;

  bool operator==(const SessionMeta&) const = default;

  base::Json toJson() const;
  // nullopt when "id", "title", "createdAt" or "updatedAt" is missing, the id is not a session
  // id or a date does not read.
  static std::optional<SessionMeta> fromJson(const base::Json& json);
};

// The project's conversations and which one is open.
struct SessionRegistry {
  int version = 1;
  std::optional<std::string> activeSessionId;
  std::vector<SessionMeta> sessions;

  bool operator==(const SessionRegistry&) const = default;

  // Not archived, newest update first.
  std::vector<SessionMeta> active() const;
  std::vector<SessionMeta> archived() const;
  std::optional<SessionMeta> byId(const std::string& id) const;
  // Replaces the session with the same id where it stands, or appends it.
  SessionRegistry upsert(const SessionMeta& meta) const;
  SessionRegistry removeById(const std::string& id) const;
  SessionRegistry withActive(std::optional<std::string> id) const;

  base::Json toJson() const;
  // The empty registry for anything that is not a usable registry object; an active id that is
  // not a session id is none.
  static SessionRegistry fromJson(const base::Json& json);
};

// A session id as the agent's command line and file names take it: letters, digits and "-",
// starting with a letter or digit, at most 64 characters. A project's registry names the session
// to resume, so no other text of it may reach the command line.
bool isSessionId(const std::string& text);

// A new version-4 UUID in lower case.
std::string generateClaudeSessionId();

}  // namespace tovik::agents::claude_code
