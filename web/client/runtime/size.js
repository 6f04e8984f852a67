function _size(id, fn) {
  var el = document.querySelector('[data-tovik-size="' + id + '"]');
  if (!el) { console.error('tovik: LayoutBuilder box ' + id + ' not found; its sizes stay at the seed'); return; }
  if (typeof ResizeObserver !== 'function') {
    console.error('tovik: no ResizeObserver; LayoutBuilder ' + id + ' stays at the seed');
    return;
  }
  // The page's main box stands for the viewport.
  if (el.tagName === 'MAIN' || el.parentElement === document.body) {
    var whole = function () { fn(window.innerWidth, window.innerHeight); };
    window.addEventListener('resize', whole);
    whole();
    return;
  }
  var w = -1, h = -1, windowStart = 0, changes = 0, pending = false;
  var ro = new ResizeObserver(function () {
    var r = el.getBoundingClientRect();
    if (r.width === w && r.height === h) return;
    w = r.width; h = r.height;
    var now = Date.now();
    if (now - windowStart >= 1000) { windowStart = now; changes = 0; }
    // A box whose size keeps changing with its own layout never settles: stop watching it.
    if (++changes > 60) {
      ro.disconnect();
      window.__tovikLayoutLoop = id;
      console.warn('tovik: LayoutBuilder ' + id + ' never settles; its size observer was stopped');
      return;
    }
    if (pending) return;
    pending = true;
    _rframe(function () { pending = false; fn(w, h); });
  });
  ro.observe(el);
}
