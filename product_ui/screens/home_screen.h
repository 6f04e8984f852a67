#pragma once

#include "editor/core/chrome/chrome_document_load.h"
#include "quillon/views/view.h"

namespace tovik::product_ui {

// The home screen: its document, with the home chat's composer below it when there is one.
quillon::ViewRef homeScreen(const MarkupLoader& load, quillon::ViewRef composer);

}  // namespace tovik::product_ui
