#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"

namespace tovik::render {

// A lazily built list that scrolls its chosen item into view whenever the choice changes: to the
// end edge when the index grew, to the start edge when it shrank. The first build does not scroll.
class TovikKeepVisibleListView : public quillon::StatefulView {
 public:
  TovikKeepVisibleListView(std::int64_t keptIndex, std::optional<std::int64_t> itemCount,
                           TovikScrollAttributes attributes, std::shared_ptr<language::TovikMacrosElement> itemTemplate,
                           quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        keptIndex(keptIndex),
        itemCount(itemCount),
        attributes(std::move(attributes)),
        itemTemplate(std::move(itemTemplate)) {}
  std::int64_t keptIndex;
  std::optional<std::int64_t> itemCount;
  TovikScrollAttributes attributes;
  std::shared_ptr<language::TovikMacrosElement> itemTemplate;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikKeepVisibleListView"; }
};

}  // namespace tovik::render
