#pragma once

// The five material-style chips. Each takes its label (required), avatar and delete icon from
// slot children; none keeps a selection of its own: `selected` is read from the document and a
// tap proposes the other state through `onSelected`.

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

enum class TovikChipKind { plain, action, input, filter, choice };

class TovikChipFamilyBuilder : public TovikMultiWidgetBuilder {
 public:
  TovikChipFamilyBuilder(std::string name, TovikChipKind kind)
      : TovikMultiWidgetBuilder(std::move(name)), kind_(kind) {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

 private:
  TovikChipKind kind_;
};

class TovikChipBuilder : public TovikChipFamilyBuilder {
 public:
  TovikChipBuilder() : TovikChipFamilyBuilder("Chip", TovikChipKind::plain) {}
};

class TovikActionChipBuilder : public TovikChipFamilyBuilder {
 public:
  TovikActionChipBuilder() : TovikChipFamilyBuilder("ActionChip", TovikChipKind::action) {}
};

class TovikInputChipBuilder : public TovikChipFamilyBuilder {
 public:
  TovikInputChipBuilder() : TovikChipFamilyBuilder("InputChip", TovikChipKind::input) {}
};

class TovikFilterChipBuilder : public TovikChipFamilyBuilder {
 public:
  TovikFilterChipBuilder() : TovikChipFamilyBuilder("FilterChip", TovikChipKind::filter) {}
};

class TovikChoiceChipBuilder : public TovikChipFamilyBuilder {
 public:
  TovikChoiceChipBuilder() : TovikChipFamilyBuilder("ChoiceChip", TovikChipKind::choice) {}
};

}  // namespace tovik::render
