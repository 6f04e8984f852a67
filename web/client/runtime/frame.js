function _rframe(f) {
  if (document.hidden || typeof requestAnimationFrame !== 'function') setTimeout(f, 16);
  else requestAnimationFrame(f);
}
