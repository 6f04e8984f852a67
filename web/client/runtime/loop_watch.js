function _loopWatch() {
  var els = Array.prototype.slice.call(document.querySelectorAll('[data-tovik-loop]'));
  if (!els.length) return;
  if (typeof IntersectionObserver === 'function') {
    var io = new IntersectionObserver(function (entries) {
      entries.forEach(function (e) { e.target.style.animationPlayState = e.isIntersecting ? 'running' : 'paused'; });
    }, { rootMargin: '200px' });
    els.forEach(function (el) { io.observe(el); });
  }
  var lastCheck = 0;
  _onScroll(function () {
    var now = Date.now();
    if (now - lastCheck < 250) return;
    lastCheck = now;
    var viewH = window.innerHeight;
    els.forEach(function (el) {
      if (el.style.animationPlayState !== 'paused') return;
      var r = el.getBoundingClientRect();
      if (r.bottom > -200 && r.top < viewH + 200) el.style.animationPlayState = 'running';
    });
  });
}
