#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/metadata/builder_metadata.h"
#include "analysis/metadata/ordered_table.h"
#include "analysis/metadata/value_type_metadata.h"
#include "base/async/future.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {

// A record of where a value type is used. Nothing fills the table yet; the lookup exists for
// the schema tools that ask for it.
struct ValueTypeUsage {
  std::vector<std::string> builderNames;

  friend bool operator==(const ValueTypeUsage&, const ValueTypeUsage&) = default;
};

// The element vocabulary read from metadata documents. Filled while it is built, then only read.
class BuilderRegistry {
 public:
  BuilderRegistry() = default;

  // Parses a metadata document without imports and registers its top-level declarations.
  // Reader and parser errors reach the caller; no partly filled registry is handed out.
  [[nodiscard]] static BuilderRegistry fromTovik(std::string_view text);
  // Parses with imports through `importLoader`, mounts the whole tree so that values given by
  // variables or expressions are settled, then registers.
  [[nodiscard]] static base::Future<BuilderRegistry> fromTovikAsync(std::string text,
                                                                   language::TovikImportLoader importLoader,
                                                                   std::string path);
  // Registers the top-level declarations of a parsed metadata document.
  void registerDocument(const language::TovikRootElement& root);

  void registerBuilder(BuilderMetadata builder);
  void registerValueType(ValueTypeMetadata type);
  // Stores an unmodifiable copy of the keys and returns it.
  const std::vector<std::string>& registerResolverKeys(const std::string& resolver, std::vector<std::string> keys);
  void registerParserDoc(const std::string& name, std::vector<ContentBlock> blocks);

  [[nodiscard]] const BuilderMetadata* getBuilder(std::string_view name) const;
  [[nodiscard]] const ValueTypeMetadata* getValueType(std::string_view name) const;
  [[nodiscard]] const std::vector<std::string>& resolverKeysFor(const std::optional<std::string>& resolver) const;
  [[nodiscard]] const std::vector<ContentBlock>* parserDoc(std::string_view name) const;
  [[nodiscard]] const ValueTypeUsage* usageFor(std::string_view name) const;

  [[nodiscard]] std::vector<const BuilderMetadata*> allBuilders() const;
  [[nodiscard]] std::vector<std::string> builderNames() const;
  [[nodiscard]] std::vector<const ValueTypeMetadata*> allValueTypes() const;
  [[nodiscard]] std::vector<std::string> valueTypeNames() const;
  // Resolver name -> keys, in registration order (for merging registries).
  [[nodiscard]] const OrderedTable<std::shared_ptr<const std::vector<std::string>>>& resolverTable() const {
    return resolverKeys_;
  }

  // Derived on every call, in builder table order.
  [[nodiscard]] std::vector<std::string> viewportNames() const;
  [[nodiscard]] std::vector<std::string> sliverNames() const;
  [[nodiscard]] std::vector<std::string> variantContainerNames() const;
  [[nodiscard]] std::map<std::string, std::int64_t> elementSince() const;
  [[nodiscard]] std::map<std::string, std::int64_t> parameterSince() const;

 private:
  OrderedTable<std::shared_ptr<const BuilderMetadata>> builders_;
  OrderedTable<std::vector<ContentBlock>> parserDocs_;
  OrderedTable<std::shared_ptr<const ValueTypeMetadata>> valueTypes_;
  OrderedTable<std::shared_ptr<const std::vector<std::string>>> resolverKeys_;
  OrderedTable<ValueTypeUsage> usages_;
};

}  // namespace tovik::analysis
