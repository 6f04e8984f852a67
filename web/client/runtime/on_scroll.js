// Capture phase, so scrolls of inner scrollers reach the page too.
function _onScroll(f) {
  document.addEventListener('scroll', f, { passive: true, capture: true });
}
function _scroller(ev) {
  var t = ev && ev.target;
  return t && t.nodeType === 1 && t !== document.documentElement && t !== document.body ? t : null;
}
