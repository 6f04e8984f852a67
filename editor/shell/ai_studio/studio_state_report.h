#pragma once

#include <memory>

#include "base/json/json_fwd.h"

namespace quillon {
class Element;
}

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

class DiagnosticsHub;
class StudioShellModel;
struct StudioCodeEditorLink;
struct StudioPreviewLink;

// What the studio on screen shows, as the object of the debug server's "studio.state" hook; its
// callers add their own parts and write it once: with tens of thousands of problems, each writing
// and reading of the text costs the interface a frame or more. A missing model reports
// "shell": false. The fields:
//   "mode"          "design" or "dev";
//   "quickOpen"     whether quick open is shown;
//   "problemsShown" whether the problems list under the code editor is shown;
//   "bottomPane"    what the pane under the code editor shows: "none", "problems", "findInFiles",
//                   "terminal" or "outline";
//   "rightOpen"     whether the right-hand group (files and right panel) is shown;
//   "rightTab"      the right panel's tab: "layers", "properties", "code", "git" or "designSystem";
//   "filesShown"    whether the file tree is shown in the right-hand group;
//   "previewMode"   "live" or "edit", or null while no preview panel is on screen;
//   "notice"        the snack bar's text, or null;
//   "activeFile", "caret" (lines and columns from 1), "dirty", "topLine", "dialog" of the code
//   editor, and "problems", the rows the problems list shows.
//   "modelFindings" the model's findings in `activeAnalysis`, the active document's analysis.
//   "code"          the code editor's place ("x", "width"), how many "columns" of code it shows
//                   and how far its text is scrolled sideways ("scrollLeft", in pixels).
base::Json studioStateReport(const StudioShellModel* model, const DiagnosticsHub& hub,
                             const StudioCodeEditorLink& link, const StudioPreviewLink* preview = nullptr,
                             const std::shared_ptr<const analysis::AnalysisResult>& activeAnalysis = nullptr);

// Puts "surfaces" into the report: each studio document shown under `root` by its path, with what
// it shows ("markup", "fallback" or "placeholder"); a document shown twice reports its last surface.
void addChromeSurfaces(base::Json& report, quillon::Element* root);

}  // namespace tovik::editor
