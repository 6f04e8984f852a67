function _hover(id, fn) {
  var el = document.querySelector('[data-tovik-hover="' + id + '"]');
  if (!el) return;
  el.addEventListener('pointerenter', function () { fn(true); });
  el.addEventListener('pointerleave', function () { fn(false); });
}
