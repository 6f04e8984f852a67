// Linked into the studio only when it is built with the sanitizers. Its allocation stacks are
// unwound whole, not only as far as frame pointers reach: the system's text and graphics
// libraries keep none, so a leak inside them would show one frame that nothing can name.
// ASAN_OPTIONS given at start still win.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
