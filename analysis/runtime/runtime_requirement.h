#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "language/elements/tovik_root_element.h"
#include "language/values/tovik_value.h"

namespace tovik::project {
class ProjectManifest;
}

namespace tovik::analysis {

class BuilderRegistry;

enum class RuntimeCauseKind { element, parameter, function, syntax };
[[nodiscard]] std::string_view runtimeCauseKindName(RuntimeCauseKind kind);

// One thing in a document that needs a particular runtime version.
struct RuntimeCause {
  std::string what;
  std::int64_t since = 0;
  std::string path;
  RuntimeCauseKind kind = RuntimeCauseKind::element;

  friend bool operator==(const RuntimeCause&, const RuntimeCause&) = default;
  // what " (" kind ", since " since ") in " path
  [[nodiscard]] std::string toString() const;
};

// The lowest runtime the documents need, with the causes, highest version first.
struct RuntimeRequirement {
  std::optional<std::int64_t> minRuntime;
  std::vector<RuntimeCause> causes;

  friend bool operator==(const RuntimeRequirement&, const RuntimeRequirement&) = default;
  // The causes whose version is the requirement itself.
  [[nodiscard]] std::vector<RuntimeCause> decisive() const;
};

struct RuntimeStamp {
  std::optional<std::int64_t> previous;
  RuntimeRequirement requirement;

  friend bool operator==(const RuntimeStamp&, const RuntimeStamp&) = default;
  [[nodiscard]] bool changed() const { return previous != requirement.minRuntime; }
  [[nodiscard]] bool rose() const {
    return requirement.minRuntime && (!previous || *previous < *requirement.minRuntime);
  }
};

// The versions of the vocabulary; all empty when no registry is available.
struct VocabularyVersions {
  std::map<std::string, std::int64_t> elementSince;
  std::map<std::string, std::int64_t> parameterSince;
  std::map<std::string, std::int64_t> functionSince;

  friend bool operator==(const VocabularyVersions&, const VocabularyVersions&) = default;
  [[nodiscard]] static VocabularyVersions fromRegistry(const BuilderRegistry& registry);
};

inline constexpr std::int64_t kUnitLengthSince = 73;
inline constexpr std::int64_t kMultiLineExpressionSince = 24;

// A length in viewport units or percent ("50vh", "'3vmin'").
[[nodiscard]] bool isUnitLength(const language::TovikValue& value);
[[nodiscard]] bool isUnitLengthText(std::string_view text);

// Registered expression function name -> the runtime version its implementation came with.
[[nodiscard]] std::map<std::string, std::int64_t> functionSinceByName();

// Document paths map, in path order, to their parsed roots and their texts.
using DocumentTrees = std::vector<std::pair<std::string, language::TovikRootElementPtr>>;
using DocumentTexts = std::vector<std::pair<std::string, std::string>>;

// Only texts whose path also has a tree are scanned, so a text that failed to parse adds nothing.
[[nodiscard]] RuntimeRequirement requiredRuntimeFor(const DocumentTrees& trees, const DocumentTexts& texts,
                                                    const VocabularyVersions& versions);

// Parses every text on its own (a failure drops the document) and stamps the requirement into
// the manifest; nothing needed clears `minRuntime`.
[[nodiscard]] std::pair<project::ProjectManifest, RuntimeStamp> stampRuntimeRequirement(
    const project::ProjectManifest& manifest, const DocumentTexts& texts, const VocabularyVersions& versions);

}  // namespace tovik::analysis
