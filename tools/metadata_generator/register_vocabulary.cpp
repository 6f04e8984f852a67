#include "tools/metadata_generator/register_vocabulary.h"

#include <algorithm>

#include "app/shell/tovik_app_builders.h"
#include "render/builders/widgets/data/data_builders.h"
#include "render/builders/widgets/text/tovik_rich_text_builder.h"
#include "render/pipeline/builders/tovik_element_builder.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_builtin_elements.h"
#include "render/register/tovik_placeholder_builder.h"
#include "render/register/tovik_register.h"
#include "render/values/tovik_value_types.h"

namespace tovik::metadata_generator {
namespace {

using analysis::DeclaredParam;
using analysis::DeclaredVariant;

std::vector<DeclaredParam> declaredParams(const std::vector<render::TovikParamSpec>& specs);

DeclaredVariant declaredVariant(const render::TovikParamVariant& variant) {
  return {variant.tagOrType, variant.allowedValues, declaredParams(variant.params)};
}

DeclaredParam declaredParam(const render::TovikParamSpec& spec) {
  DeclaredParam param;
  param.name = spec.name;
  if (spec.index) param.index = *spec.index;
  param.type = spec.type;
  param.defaultValue = spec.defaultValue;
  param.allowedValues = spec.allowedValues;
  for (const render::TovikParamVariant& variant : spec.variants) param.variants.push_back(declaredVariant(variant));
  param.params = declaredParams(spec.params);
  param.summary = spec.summary;
  param.output = spec.output;
  return param;
}

std::vector<DeclaredParam> declaredParams(const std::vector<render::TovikParamSpec>& specs) {
  std::vector<DeclaredParam> params;
  params.reserve(specs.size());
  for (const render::TovikParamSpec& spec : specs) params.push_back(declaredParam(spec));
  return params;
}

analysis::BuilderType builderTypeOf(const render::TovikElementBuilder& builder) {
  if (dynamic_cast<const render::TovikMultiWidgetBuilder*>(&builder)) return analysis::BuilderType::multiWidget;
  if (dynamic_cast<const render::TovikComponentBuilder*>(&builder)) return analysis::BuilderType::component;
  if (dynamic_cast<const render::TovikChildSpecBuilder*>(&builder)) return analysis::BuilderType::logic;
  return analysis::BuilderType::widget;
}

const render::TovikBuiltinElement* builtinEntryOf(const std::string& name) {
  for (const auto& list : {render::tovikFixedElements(), render::tovikHostDependentElements()}) {
    for (const render::TovikBuiltinElement& entry : list) {
      if (entry.name == name) return &entry;
    }
  }
  return nullptr;
}

// Every element reads its view key the same way, whether or not its table says so.
void declareKey(std::vector<DeclaredParam>& params) {
  if (std::any_of(params.begin(), params.end(),
                  [](const DeclaredParam& param) { return param.name == "key"; }))
    return;
  DeclaredParam key;
  key.name = "key";
  key.type = "String?";
  key.summary = "The element's view key; \"#name\" gives a global key.";
  params.push_back(std::move(key));
}

}  // namespace

std::unique_ptr<render::TovikRegister> previewedProjectRegister() {
  std::unique_ptr<render::TovikRegister> tovikRegister = render::TovikRegister::registerDefault();
  // The generator installs no host services; their data builders are made without them, for
  // their tables alone.
  std::vector<render::TovikElementBuilderPtr> builders;
  for (const render::TovikBuiltinElement& entry : render::tovikHostDependentElements()) {
    const render::TovikElementBuilderPtr present = tovikRegister->builderFor(std::string(entry.name));
    if (present && !render::isTovikPlaceholderBuilder(present.get())) continue;
    if (render::TovikElementBuilderPtr builder = render::makeTovikDataBuilder(entry.name))
      builders.push_back(builder);
  }
  for (const render::TovikElementBuilderPtr& builder : app::tovikAppBuilders()) builders.push_back(builder);
  tovikRegister->addAllBuilders(builders);
  return tovikRegister;
}

analysis::DeclaredVocabulary declaredVocabularyOf(const render::TovikRegister& tovikRegister) {
  analysis::DeclaredVocabulary vocabulary;
  for (const std::string& name : tovikRegister.names()) {
    const render::TovikElementBuilderPtr builder = tovikRegister.builderFor(name);
    const render::TovikParamTable* table = builder ? builder->paramTable() : nullptr;
    if (!table) continue;
    analysis::DeclaredBuilder declared;
    declared.name = name;
    declared.type = builderTypeOf(*builder);
    declared.summary = table->summary;
    declared.params = declaredParams(table->params);
    for (const render::TovikChildSlot& slot : table->childSlots) declared.childSlots.push_back({slot.name, slot.required});
    declared.dynamicParams = table->dynamicParams;
    if (!declared.dynamicParams && name.front() != '*') declareKey(declared.params);
    if (const render::TovikBuiltinElement* entry = builtinEntryOf(name)) {
      declared.variantContainer = (entry->markers & render::kTovikVariantContainerMarker) != 0;
      declared.sliver = (entry->markers & render::kTovikSliverMarker) != 0;
      declared.viewport = (entry->markers & render::kTovikViewportMarker) != 0;
      declared.navigationSource = (entry->markers & render::kTovikNavigationSourceMarker) != 0;
    }
    vocabulary.builders.push_back(std::move(declared));
  }
  if (tovikRegister.builderFor("RichText")) {
    // A paragraph's runs are elements of documents too, read by the paragraph's builder.
    const render::TovikParamTable& runs = *render::TovikRichTextBuilder::runParamTable();
    analysis::DeclaredBuilder run;
    run.name = render::TovikRichTextBuilder::kRunElementName;
    run.type = analysis::BuilderType::logic;
    run.summary = runs.summary;
    run.params = declaredParams(runs.params);
    vocabulary.builders.push_back(std::move(run));
  }
  for (const render::TovikValueTypeSpec& type : render::tovikValueTypes()) {
    vocabulary.valueTypes.push_back({type.name, type.summary, type.allowedValues, declaredParams(type.params)});
  }
  return vocabulary;
}

std::vector<std::string> vocabularyNamesOf(const render::TovikRegister& tovikRegister) {
  std::vector<std::string> names = tovikRegister.names();
  if (tovikRegister.builderFor("RichText")) names.emplace_back(render::TovikRichTextBuilder::kRunElementName);
  for (const render::TovikBuiltinElement& entry : render::tovikHostDependentElements()) {
    if (std::find(names.begin(), names.end(), entry.name) == names.end()) names.emplace_back(entry.name);
  }
  return names;
}

}  // namespace tovik::metadata_generator
