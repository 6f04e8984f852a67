// The same table of patterns goes through JsRegex and through node's RegExp; every row must
// give the same result.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/regex/js_regex.h"
#include "base/text/utf8.h"

// One node process evaluates the whole table and leaves a JSON list in a temporary file; the test
// then compares entry i of it with what runRow makes of row i, both written as compact JSON. So
// the values built here must have the same shape as the script's: an outcome goes under "ok", a
// pattern that does not compile is {"error": true}. text and matchJson put strings and matches
// into that shape, with null for a group that took no part.
extern char** environ;

namespace base {
namespace {

// A string with an unpaired surrogate cannot be written as valid UTF-8 JSON, so it becomes the
// list of all its UTF-16 units: "a" followed by a lone 0xD83D gives {"units": [97, 55357]}.
Json text(const std::optional<std::string>& value) {
  if (!value) return nullptr;
  const std::u16string units = toUtf16(*value);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    const bool paired = high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    if (paired) {
      // Steps over the low half, which would otherwise be taken for an unpaired one on the next
      // turn.
      ++i;
    } else if (high || low) {
      Json list = Json::array();
      for (const char16_t unit : units) list.push_back(static_cast<int>(unit));
      return Json{{"units", list}};
    }
  }
  return *value;
}

Json matchJson(const std::optional<JsMatch>& match) {
  if (!match) return nullptr;
  Json groups = Json::array();
  for (const auto& group : match->groups) {
    if (!group) {
      groups.push_back(nullptr);
    } else {
      groups.push_back(Json{{"start", group->start}, {"end", group->end}, {"text", text(group->text)}});
    }
  }
  Json named = Json::object();
  for (const auto& [name, number] : *match->names) named[name] = text(match->group(number));
  return Json{{"index", match->index()}, {"groups", groups}, {"named", named}};
}

Json runRow(const Json& row) {
  const std::string pattern = row.at("pattern").get<std::string>();
  const std::string flags = row.at("flags").get<std::string>();
  const std::string subject = getString(row, "subject").value_or("");
  const std::string op = row.at("op").get<std::string>();
  std::optional<JsRegex> regex;
  // Only a compile error counts as a result to compare; other exceptions leave runRow and are
  // caught per row by the test.
  try {
    regex = JsRegex::compile(pattern, flags);
  } catch (const JsRegexError&) {
    return Json{{"error", true}};
  }
  if (op == "compile") return Json{{"ok", true}};
  if (op == "test") return Json{{"ok", regex->test(subject)}};
  if (op == "exec") {
    return Json{
        {"ok", matchJson(regex->exec(subject, static_cast<std::size_t>(getInt(row, "start").value_or(0))))}};
  }
  if (op == "matchAll") {
    Json all = Json::array();
    for (const auto& match : regex->matchAll(subject)) all.push_back(matchJson(match));
    return Json{{"ok", all}};
  }
  if (op == "replace")
    return Json{{"ok", text(regex->replace(subject, row.at("replacement").get<std::string>()))}};
  if (op == "split") {
    // A row without a limit passes nullopt. A negative one wraps modulo 2^32, as JavaScript's
    // split does: -1 becomes 4294967295.
    const auto limit = getInt(row, "limit");
    Json parts = Json::array();
    for (const auto& part :
         regex->split(subject, limit ? std::optional<std::uint32_t>(*limit) : std::nullopt)) {
      parts.push_back(text(part));
    }
    return Json{{"ok", parts}};
  }
  throw std::invalid_argument("unknown op " + op);
}

// node <script> <table>, its standard output going to a file.
std::string runNode(const std::string& script, const std::string& table, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::string program = "node";
  char* argv[] = {program.data(), const_cast<char*>(script.c_str()), const_cast<char*>(table.c_str()),
                  nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "node", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn, a signal or a nonzero exit all come back as an empty string, which the caller
  // checks for.
  if (spawned != 0) return "";
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return readFile(output);
}

TEST(RegexNodeTable, AgreesWithNodeOnEveryRow) {
  const std::string table = std::string(TOVIK_TEST_DATA_DIR) + "/regex_cases.json";
  const Json rows = parseJson(readFile(table));
  TempDir dir("regex-table");
  const std::string nodeOutput =
      runNode(std::string(TOVIK_TEST_DATA_DIR) + "/regex_node_oracle.js", table, dir.file("node.json"));
  ASSERT_FALSE(nodeOutput.empty()) << "node did not run the table (is nodejs installed?)";
  const Json expected = parseJson(nodeOutput);
  // Stops the test here on a difference, because the loop indexes both lists with the same i.
  ASSERT_EQ(expected.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Json actual;
    // A throwing row gets its message as its value, so the rows after it still run.
    try {
      actual = runRow(rows[i]);
    } catch (const std::exception& error) {
      actual = Json{{"exception", error.what()}};
    }
    EXPECT_EQ(writeCompactJson(actual), writeCompactJson(expected[i]))
        << "row " << i << ": " << writeCompactJson(rows[i]);
  }
}

}  // namespace
}  // namespace base
