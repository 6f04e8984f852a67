#pragma once

#include <memory>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// "SearchResults": the find-in-files panel over "rootPath" (an empty text is none) with its
// "filter", telling the document's "onResultSelected" the file and line of a chosen match and
// "onClose" when it asks to close.
class TovikSearchResultsBuilder : public render::TovikWidgetBuilder {
 public:
  explicit TovikSearchResultsBuilder(std::shared_ptr<LocalEditorFileSystem> fileSystem)
      : TovikWidgetBuilder("SearchResults"), fileSystem_(std::move(fileSystem)) {}
  quillon::ViewRef build(const render::TovikParamsPtr& params, const quillon::ViewRef& child) const override;

 private:
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
};

}  // namespace tovik::editor
