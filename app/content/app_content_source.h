#pragma once

// The content runtime's entry point: process-wide slots, static operations. This form serves the
// interface project from the copy installed with the program; the signed revisions add a store
// and readers behind the same operations, so callers stay as they are.

#include <memory>

#include "app/content/content_status.h"
#include "base/async/future.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::app {

class ContentBundle;
class TovikContentSource;

class AppContentSource {
 public:
  // Idempotent: makes the content source and bundle, puts the bundle into the renderer's content
  // bundle and publishes the asset root and the generation.
  static std::shared_ptr<TovikContentSource> install();
  static base::Future<void> attach();
  static base::Future<ContentStatus> status();
  // The running revision showed a frame.
  static base::Future<void> noteHealthy();
  static void suspend();
  static void resume();
  // The content source's view reader while revision readers are attached; else none.
  static render::TovikViewLoader viewLoader();
  static std::shared_ptr<quillon::ValueNotifier<int>> generation();
  // Counts a new generation, so every interface document is read again (a development save).
  static void reloadContent();
  // Whether update polling runs (only between resume and suspend, and only with a configuration).
  static bool polling();
  // Whether the running revision was reported healthy in this process.
  static bool notedHealthy();

  // Forgets the slots (tests).
  static void resetForTesting();
};

}  // namespace tovik::app
