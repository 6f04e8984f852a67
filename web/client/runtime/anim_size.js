function _animSize(id) {
  var box = document.querySelector('[data-tovik-animsize="' + id + '"]');
  var child = box && box.firstElementChild;
  if (!child || typeof ResizeObserver !== 'function') return;
  var last = null;
  new ResizeObserver(function () {
    var h = child.getBoundingClientRect().height;
    if (last === null) { last = h; return; }
    if (Math.abs(h - last) < 0.5) return;
    box.style.height = last + 'px';
    void box.offsetHeight;
    box.style.height = h + 'px';
    last = h;
  }).observe(child);
}
