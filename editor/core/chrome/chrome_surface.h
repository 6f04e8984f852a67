#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/chrome/chrome_document_load.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The owner's answer to an action the document sent: exactly true means handled.
using ChromeActionHandler = std::function<std::optional<bool>(const std::string& action)>;

// Shows one document of the studio's own interface project, or the native fallback whenever
// the document is missing, empty, unparsable, degraded or has nothing to draw. Actions the
// document sends go to `onAction`, else on to the nearest enclosing action handler.
class ChromeSurface : public quillon::StatefulView {
 public:
  ChromeSurface(ChromeTextSource source, std::function<quillon::ViewRef(quillon::BuildContext&)> fallback,
                std::string documentPath, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        source(std::move(source)),
        fallback(std::move(fallback)),
        documentPath(std::move(documentPath)) {}

  // Every field is read when it is used, so a rebuild with new handlers needs no reload.
  ChromeTextSource source;
  std::function<quillon::ViewRef(quillon::BuildContext&)> fallback;
  // Such as "chrome/settings.tovik": the parser's source path and the name in failure lines.
  std::string documentPath;
  ChromeImportLoader importLoader;
  // Written into the document root over the document's own values of those names.
  std::optional<ChromeHostValues> hostValues;
  ChromeActionHandler onAction;
  // Shown until the first document is ready; an empty box when none.
  quillon::ViewRef placeholder;
  // After the frame that first draws a newly loaded document.
  std::function<void()> onLoaded;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "ChromeSurface"; }

};

// What a mounted surface shows: "placeholder", "markup" or "fallback", and the tree it keeps.
class ChromeSurfaceFacts {
 public:
  virtual ~ChromeSurfaceFacts() = default;
  virtual std::string shownKind() const = 0;
  virtual const std::string& shownDocumentPath() const = 0;
  virtual language::TovikRootElementPtr shownTree() const = 0;
};

// Every surface mounted under `root`, in tree order.
std::vector<const ChromeSurfaceFacts*> chromeSurfacesUnder(quillon::Element& root);

}  // namespace tovik::editor
