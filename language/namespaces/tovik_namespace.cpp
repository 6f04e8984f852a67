/*
 * Holds the namespace schema as one table and answers lookups into it by name. The table is built
 * on the first request and shared afterwards, so the pointers handed out refer to its entries
 * rather than to copies. A dotted name is resolved in two steps, first the namespace and then the
 * method inside it, and a miss at either step gives null. Signature lines are not stored; they are
 * put together on demand from the argument counts, names and callback positions of an entry.
 */
#include "language/namespaces/tovik_namespace.h"

namespace tovik::language {

namespace {

// Shortens the table rows below. An empty `maxArgs` makes `signatureLine` fall back to `minArgs`,
// and `callbackPositions` are zero-based indexes into the arguments. Signature members not set
// here, such as `variadic`, keep their defaults.
TovikNamespaceMethod method(std::string name, int minArgs, std::optional<int> maxArgs,
                            std::vector<std::string> argNames, std::string description,
                            std::vector<int> callbackPositions = {}) {
  TovikFnSignature signature;
  signature.minArgs = minArgs;
  signature.maxArgs = maxArgs;
  signature.argNames = std::move(argNames);
  signature.callbackPositions = std::move(callbackPositions);
  // The braced list fills the struct by position, so it must follow the member order of
  // `TovikNamespaceMethod`: name, signature, description.
  return {std::move(name), std::move(signature), std::move(description)};
}

// The order of the entries is the order callers see from `tovikNamespaces()` and `methodNames()`.
// Names should stay unique: the lookups stop at the first match, so a later duplicate could not be
// reached by name.
std::vector<TovikNamespace> buildTable() {
  std::vector<TovikNamespace> table;
  // In `removeWhere` and `purgeWhere` the trailing `{1}` marks the second argument, `test`, as a
  // callback, which is why it is printed as `(test){…}` while `collection` stays plain.
  table.push_back(
      {"records",
       "Writes to a `Records` collection. Reads are the `Records` ELEMENT; writes are these methods, because a "
       "TOVIK expression has no assignable left-hand side.\n\n"
       "Call them from a handler (`onPressed:(){records.add(…)}`). A bare braced call is a value expression: it "
       "fires once, when the screen mounts.\n\n"
       "`id`, `createdAt`, `updatedAt` and `deletedAt` are stamped by the runtime and must not be written. Every "
       "write re-publishes the collection to all mounted readers.",
       {
           method("add", 1, 2, {"collection", "fields"},
                  "Appends a record. `records.add(\"notes\", [title: \"Hi\"])`. The fields may also be passed as "
                  "named arguments: `records.add(\"notes\", title: \"Hi\")`."),
           method("update", 2, 3, {"collection", "id", "patch"},
                  "Merges `patch` into the record with `id` and re-stamps `updatedAt`. An unknown id is a no-op, so "
                  "a stale tap cannot create a ghost record. To restore a soft-deleted record, patch `deletedAt` "
                  "to null: `records.update(\"notes\", id, [deletedAt: null])`."),
           method("remove", 2, 2, {"collection", "id"},
                  "SOFT delete of one record: stamps `deletedAt` and stops publishing it. A restore from the trash "
                  "stays possible; the removed ones are listed with `includeDeleted:true`."),
           method("purge", 2, 2, {"collection", "id"},
                  "HARD delete of one record — gone for good. This is what empties the trash."),
           method("removeWhere", 2, 2, {"collection", "test"},
                  "SOFT-deletes every record the predicate accepts, in one pass. "
                  "`records.removeWhere(\"notes\", (n){n.done})`. Records already removed are skipped, so a second "
                  "tap does not re-stamp them. Use it instead of driving `records.remove` from `map` or `filter`. "
                  "The predicate must be a single expression.",
                  {1}),
           method("purgeWhere", 2, 2, {"collection", "test"},
                  "HARD-deletes every record the predicate accepts, removed ones included, in one pass. The "
                  "predicate must be a single expression.",
                  {1}),
           method("clear", 1, 1, {"collection"},
                  "HARD-deletes every record of the collection, removed ones included."),
           method("clearAll", 0, 0, {}, "HARD-deletes every record of every collection."),
       }});
  table.push_back({"storage",
                   "Writes to the project's persistent storage. Reads are the `Storage` element's variables.",
                   {
                       method("clear", 1, 1, {"key"}, "Removes the stored value under `key`."),
                       method("reset", 0, 0, {},
                              "Resets every storage key that the project declared through a `Storage` element to "
                              "its declared default."),
                   }});
  // `close` accepts zero or one argument, yet its line reads `navigator.close(result)`, since the
  // printed form shows the maximum and does not mark what is optional.
  table.push_back({"navigator",
                   "Moves between the project's routes and dialogs.",
                   {
                       method("show", 1, 2, {"route", "arguments"},
                              "Opens the route with the given path, passing `arguments` to it."),
                       method("showDialog", 1, 2, {"macro", "arguments"},
                              "Shows the macro of that name as a dialog, passing `arguments` to it."),
                       method("close", 0, 1, {"result"},
                              "Closes the top route or dialog, handing `result` back to the one that opened it."),
                   }});
  table.push_back({"theme",
                   "Switches the project's theme mode.",
                   {
                       method("set", 1, 1, {"mode"}, "Switches to the theme mode of that name (\"light\", \"dark\")."),
                       method("toggle", 0, 0, {}, "Switches between the light and the dark mode."),
                   }});
  table.push_back({"strings",
                   "The project's localised strings.",
                   {
                       method("set", 1, 1, {"locale"}, "Switches the strings to the locale of that name."),
                       method("t", 1, 2, {"key", "arguments"},
                              "The string under `key` in the current locale, with `arguments` filled in."),
                   }});
  table.push_back({"input",
                   "Acts on the text fields of the screen.",
                   {
                       method("focus", 1, 1, {"id"}, "Moves the focus to the text field with that id."),
                       method("blur", 0, 1, {"id"}, "Takes the focus away from the text field, or from any field."),
                       method("insert", 1, 2, {"text", "id"}, "Inserts `text` at the caret of the text field."),
                       method("replaceToken", 2, 3, {"token", "text", "id"},
                              "Replaces the token at the caret of the text field with `text`."),
                   }});
  table.push_back({"file",
                   "Opens and saves files chosen by the user.",
                   {
                       method("open", 0, 1, {"extensions"},
                              "Lets the user pick a file, limited to `extensions`, and gives its name and content."),
                       method("save", 2, 2, {"name", "content"},
                              "Lets the user save `content` under a file name proposed as `name`."),
                   }});
  return table;
}

}  // namespace

// Walks the argument positions from left to right, choosing a label for each and joining them with
// commas. The namespace name is passed in because a method entry does not know which namespace
// holds it.
std::string TovikNamespaceMethod::signatureLine(std::string_view namespaceName) const {
  // Optional arguments are listed too: `records.add` takes 1 to 2, so the count is 2 and both
  // `collection` and `fields` appear.
  int count = signature.maxArgs.value_or(signature.minArgs);
  std::string labels;
  for (int position = 0; position < count; ++position) {
    // The size check comes before the indexing, so a signature with fewer names than arguments
    // still prints: a missing name at position 1 becomes `arg2`, numbered from one.
    std::string label = static_cast<std::size_t>(position) < signature.argNames.size()
                            ? signature.argNames[static_cast<std::size_t>(position)]
                            : "arg" + std::to_string(position + 1);
    for (int callback : signature.callbackPositions) {
      if (callback == position) {
        label = "(" + label + "){…}";
        // Stops after the first match; a position listed twice would otherwise be wrapped twice.
        break;
      }
    }
    if (!labels.empty()) labels += ", ";
    labels += label;
  }
  // The ellipsis follows the fixed arguments, or stands alone in the parentheses when there are
  // none.
  if (signature.variadic) {
    if (!labels.empty()) labels += ", ";
    labels += "…";
  }
  return std::string(namespaceName) + "." + name + "(" + labels + ")";
}

// Linear scan with an exact comparison. The pointer refers into `methods`, so it lasts only as
// long as this namespace and its unchanged vector.
const TovikNamespaceMethod* TovikNamespace::operator[](std::string_view methodName) const {
  for (const auto& entry : methods) {
    if (entry.name == methodName) return &entry;
  }
  return nullptr;
}

// Returns copies in table order, so the caller may keep or sort them without touching the table.
std::vector<std::string> TovikNamespace::methodNames() const {
  std::vector<std::string> names;
  for (const auto& entry : methods) names.push_back(entry.name);
  return names;
}

const std::vector<TovikNamespace>& tovikNamespaces() {
  // A function-local static is initialised once, even when several threads make the first call
  // together. Being const and never rebuilt, it keeps the entry pointers from the lookups valid
  // until static destruction.
  static const std::vector<TovikNamespace> table = buildTable();
  return table;
}

// Loops over the shared table by reference; iterating over a copy would leave the returned pointer
// dangling.
const TovikNamespace* tovikNamespace(std::string_view name) {
  for (const auto& entry : tovikNamespaces()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const TovikNamespaceMethod* tovikNamespaceMethod(std::string_view dottedName) {
  std::size_t dot = dottedName.find('.');
  // `npos` needs its own test, because adding 1 to it wraps to 0 and would pass the last check.
  // For `records.` the dot is at 7 and the size is 8, so 8 >= 8 rejects the empty method name.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= dottedName.size()) return nullptr;
  const TovikNamespace* found = tovikNamespace(dottedName.substr(0, dot));
  // Anything after the first dot belongs to the method name: `records.add.x` looks for `add.x`,
  // which no entry has, and gives null.
  return found ? (*found)[dottedName.substr(dot + 1)] : nullptr;
}

}  // namespace tovik::language
