#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "quillon/foundation/change_notifier.h"
#include "quillon/views/stateful_view.h"

namespace tovik::preview_engine {

// One document file of the previewed project shown as a view: loaded when it first shows and
// again whenever the reload counter changes, an unsaved text winning over the file. A file
// outside the project folder is never read; the view shows why instead.
class AsyncTovikView : public quillon::StatefulView {
 public:
  struct Source {
    std::string filePath;
    std::string baseFolder;
    // Nothing outside this folder is read, neither the document nor its imports.
    std::string projectFolder;
    std::shared_ptr<quillon::ValueListenable<int>> reloadCounter;
    std::function<std::map<std::string, std::string>()> unsavedTexts;
    // After the first frame that shows a loaded document.
    std::function<void()> onLoaded;
  };

  AsyncTovikView(Source source, quillon::KeyRef key) : StatefulView(std::move(key)), source(std::move(source)) {}
  Source source;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "AsyncTovikView"; }
};

}  // namespace tovik::preview_engine
