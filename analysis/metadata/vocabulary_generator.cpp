/*
 * Turns declared tables of value types and builders into metadata records, has them written as two
 * documents plus a manifest, and brings a folder in line with the result. Generation first gathers
 * the value type names, then converts every table through a Converter that shares one problem list
 * with the caller. Problems do not stop the conversion, so a single error can report them all, and
 * no document text is produced when there are any. Storing the result is a separate step that
 * takes the finished texts.
 */
#include "analysis/metadata/vocabulary_generator.h"

#include <algorithm>
#include <set>

#include "analysis/metadata/metadata_document_writer.h"
#include "base/files/file_system.h"
#include "base/files/path.h"

namespace tovik::analysis {

bool operator==(const DeclaredVariant& a, const DeclaredVariant& b) {
  return a.tagOrType == b.tagOrType && a.allowedValues == b.allowedValues && a.params == b.params;
}

namespace {

constexpr std::string_view kValueTypesDocument = "value_types";
constexpr std::string_view kBuildersDocument = "builders";

// An empty summary gives no block at all, so summaryOf later returns nullopt and not an empty
// text.
std::vector<ContentBlock> contentOf(const std::string& summary) {
  if (summary.empty()) return {};
  return {DocBlock{summary}};
}

// Turns an empty list into an absent one, which keeps the rule that a variant's allowedValues is
// never an empty list.
std::optional<std::vector<std::string>> nonEmpty(const std::vector<std::string>& values) {
  if (values.empty()) return std::nullopt;
  return values;
}

bool startsUpperCase(const std::string& text) { return !text.empty() && text.front() >= 'A' && text.front() <= 'Z'; }

// Holds its own copy of the value type names, so the set must be complete before construction. The
// problem list is a reference to the caller's and must outlive the converter. Methods report there
// and still return a record, which is of use only if the list stays empty.
class Converter {
 public:
  Converter(std::set<std::string> valueTypes, std::vector<std::string>& problems)
      : valueTypes_(std::move(valueTypes)), problems_(problems) {}

  // An empty name marks a positional argument. Three of them, the second with explicit index 5,
  // become arg0, arg5 and arg2. The set of seen names lives for one call, so the same name may
  // occur again under another owner, such as a nested object or a variant.
  std::vector<ParamDescriptor> params(const std::vector<DeclaredParam>& declared, const std::string& owner) {
    std::vector<ParamDescriptor> out;
    std::int64_t nextIndex = 0;
    std::set<std::string> seen;
    for (const DeclaredParam& param : declared) {
      if (param.name.empty()) {
        out.push_back(argument(param, nextIndex, owner));
        // As the reader numbers them: the counter moves on also past an explicit index.
        ++nextIndex;
        continue;
      }
      if (!seen.insert(param.name).second) problems_.push_back(owner + ": parameter '" + param.name + "' is declared twice");
      out.push_back(named(param, owner));
    }
    return out;
  }

  // Calls itself through params for nested fields, and each level extends the owner path, so a
  // problem names its exact place, such as "Row.style.color".
  ParamDescriptor named(const DeclaredParam& param, const std::string& owner) {
    const std::string where = owner + "." + param.name;
    checkType(param.type, where);
    ParamDescriptor out;
    out.name = param.name;
    out.orvoType = param.type;
    out.since = param.since;
    out.defaultValue = param.defaultValue;
    out.isOutput = param.output;
    out.content = contentOf(param.summary);
    if (!param.variants.empty()) {
      std::vector<VariantDescriptor> variants;
      // The loop variable hides the method of the same name, hence the explicit this.
      for (const DeclaredVariant& variant : param.variants) variants.push_back(this->variant(variant, where));
      out.variants = std::move(variants);
    }
    if (!param.params.empty()) {
      // Fields win over allowed values, as the reader decides.
      out.params = params(param.params, where);
      if (!param.allowedValues.empty()) problems_.push_back(where + ": an object parameter cannot have allowed values");
    } else {
      out.allowedValues = nonEmpty(param.allowedValues);
    }
    return out;
  }

  // Fields that an argument cannot carry are reported and left out of the record. The index is
  // settled first because both the name and the place in messages derive from it: index 2 of "Row"
  // is reported as "Row.arg2".
  ParamDescriptor argument(const DeclaredParam& param, std::int64_t defaultIndex, const std::string& owner) {
    const std::int64_t index = param.index.value_or(defaultIndex);
    const std::string where = owner + ".arg" + std::to_string(index);
    checkType(param.type, where);
    if (!param.allowedValues.empty() || !param.variants.empty() || !param.params.empty()) {
      problems_.push_back(where + ": a positional argument cannot have allowed values, variants or fields");
    }
    ParamDescriptor out;
    out.name = "arg" + std::to_string(index);
    out.orvoType = param.type;
    out.isPositional = true;
    out.index = index;
    out.since = param.since;
    out.defaultValue = param.defaultValue;
    out.content = contentOf(param.summary);
    return out;
  }

  // An empty tagOrType sets neither field. The bracketed text in the path tells variants apart in
  // messages, as in "Row.style[Card].color", and the separate params call numbers positional
  // arguments from 0 in each variant.
  VariantDescriptor variant(const DeclaredVariant& declared, const std::string& owner) {
    VariantDescriptor out;
    if (startsUpperCase(declared.tagOrType)) {
      out.typeKind = declared.tagOrType;
    } else if (!declared.tagOrType.empty()) {
      out.tag = declared.tagOrType;
    }
    out.allowedValues = nonEmpty(declared.allowedValues);
    out.params = params(declared.params, owner + "[" + declared.tagOrType + "]");
    return out;
  }

  void checkType(const std::string& type, const std::string& where) {
    if (type.empty() || isPrimitiveValueType(type)) return;
    std::string bare = type;
    if (bare.ends_with('?')) bare.pop_back();
    // The object forms the reader knows without a declaration.
    if (bare == "TovikParams" || valueTypes_.contains(bare)) return;
    problems_.push_back(where + ": type '" + type + "' is neither primitive nor a declared value type");
  }

 private:
  std::set<std::string> valueTypes_;
  std::vector<std::string>& problems_;
};

}  // namespace

bool isPrimitiveValueType(std::string_view type) {
  if (type.ends_with('?')) type.remove_suffix(1);
  return type == "String" || type == "int" || type == "double" || type == "bool" || type == "num";
}

GeneratedVocabulary generateVocabulary(const DeclaredVocabulary& declared,
                                       const std::vector<std::string_view>& registerNames) {
  std::vector<std::string> problems;
  std::set<std::string> typeNames;
  for (const DeclaredValueType& type : declared.valueTypes) {
    // All names are gathered before any table is converted, so a type may refer to itself or to
    // one declared further down.
    if (!typeNames.insert(type.name).second) problems.push_back("value type '" + type.name + "' is declared twice");
  }
  Converter converter(typeNames, problems);

  MetadataDocumentContent types;
  for (const DeclaredValueType& type : declared.valueTypes) {
    ValueTypeMetadata metadata;
    metadata.name = type.name;
    metadata.param.name = type.name;
    metadata.param.content = contentOf(type.summary);
    // Fields win over allowed values, which are written only for a type without fields.
    if (!type.params.empty()) {
      metadata.param.params = converter.params(type.params, type.name);
    } else {
      metadata.param.allowedValues = nonEmpty(type.allowedValues);
    }
    types.valueTypes.push_back(std::move(metadata));
  }

  const std::set<std::string_view> known(registerNames.begin(), registerNames.end());
  std::set<std::string> declaredNames;
  // Checked in a pass of its own because the loop below goes by register names and would never
  // meet a builder that the register lacks.
  for (const DeclaredBuilder& builder : declared.builders) {
    if (!known.contains(builder.name)) problems.push_back("builder '" + builder.name + "' is not a name of the register");
    if (!declaredNames.insert(builder.name).second) problems.push_back("builder '" + builder.name + "' is declared twice");
  }

  MetadataDocumentContent builders;
  for (const std::string_view name : registerNames) {
    // Takes the first table of that name; a second one has already been recorded as a problem
    // above.
    const auto found = std::find_if(declared.builders.begin(), declared.builders.end(),
                                    [&](const DeclaredBuilder& b) { return b.name == name; });
    if (found == declared.builders.end()) {
      if (!declared.builders.empty()) continue;
      BuilderMetadata open;
      open.name = std::string(name);
      open.dynamicParams = true;
      builders.builders.push_back(std::move(open));
      continue;
    }
    BuilderMetadata metadata;
    metadata.name = found->name;
    metadata.type = found->type;
    metadata.content = contentOf(found->summary);
    metadata.dynamicParams = found->dynamicParams;
    metadata.variantContainer = found->variantContainer;
    metadata.sliver = found->sliver;
    metadata.viewport = found->viewport;
    metadata.navigationSource = found->navigationSource;
    metadata.since = found->since;
    metadata.params = converter.params(found->params, found->name);
    for (const DeclaredChildSlot& slot : found->childSlots) metadata.childMacros.push_back({slot.name, slot.required});
    builders.builders.push_back(std::move(metadata));
  }

  // Tested only after both kinds of table are converted, so the message covers them together, and
  // before any document is written out.
  if (!problems.empty()) {
    std::string message;
    for (const std::string& problem : problems) message += problem + "\n";
    throw VocabularyError(message);
  }
  GeneratedVocabulary out;
  out.documents.push_back({std::string(kValueTypesDocument), writeMetadataDocument(types)});
  out.documents.push_back({std::string(kBuildersDocument), writeMetadataDocument(builders)});
  // The manifest gives the load order, value types ahead of the builders that refer to them. These
  // names must equal the document names above, from which the file names are formed.
  out.manifest = writeMetadataManifest({std::string(kValueTypesDocument), std::string(kBuildersDocument)});
  return out;
}

// The order of steps matters: documents first, then the manifest, then removal. The new manifest
// thus never names a file that is not yet written, and an old document stays until the manifest no
// longer lists it.
void writeGeneratedVocabulary(const GeneratedVocabulary& vocabulary, const std::string& folder) {
  base::makeDirectories(folder);
  const auto writeIfChanged = [](const std::string& path, const std::string& text) {
    // Compares the full text, so an unchanged file is not rewritten and keeps its modification
    // time.
    if (base::isFile(path) && base::readFile(path) == text) return;
    base::writeFileAtomically(path, text);
  };
  std::set<std::string> listed;
  for (const GeneratedDocument& document : vocabulary.documents) {
    listed.insert(document.name + ".tovik");
    writeIfChanged(base::joinPath(folder, document.name + ".tovik"), document.text);
  }
  writeIfChanged(base::joinPath(folder, "manifest.json"), vocabulary.manifest);
  for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
    // Entry paths are taken as relative to the folder, which is why they can be compared with the
    // bare file names in listed. The extension test spares everything else in the folder,
    // including manifest.json.
    if (entry.path.ends_with(".tovik") && !listed.contains(entry.path)) base::removePath(base::joinPath(folder, entry.path));
  }
}

}  // namespace tovik::analysis
