var _ivSteps = [];
for (var _ivI = 0; _ivI <= 20; _ivI++) _ivSteps.push(_ivI / 20);
function _inView(id, once, fn, threshold) {
  var el = document.querySelector('[data-tovik-inview="' + id + '"]');
  if (!el || typeof IntersectionObserver !== 'function') return;
  var io = new IntersectionObserver(function (entries) {
    entries.forEach(function (e) {
      var a = e.intersectionRatio;
      var rootH = e.rootBounds ? e.rootBounds.height : 0, elH = e.boundingClientRect.height;
      // An element taller than the view counts as visible once it fills most of it.
      var cap = rootH > 0 && elH > 0 ? 0.9 * rootH / elH : 1;
      var visible = a > Math.min(threshold, cap);
      fn(visible, a);
      if (once && visible) io.disconnect();
    });
  }, { threshold: _ivSteps });
  io.observe(el);
}
