function _pointer(id, fn) {
  var el = document.querySelector('[data-tovik-pointer="' + id + '"]');
  if (!el) return;
  var x = 0, y = 0, pending = false;
  el.addEventListener('pointermove', function (ev) {
    var r = el.getBoundingClientRect();
    x = ev.clientX - (r.left + r.width / 2);
    y = ev.clientY - (r.top + r.height / 2);
    if (pending) return;
    pending = true;
    _rframe(function () { pending = false; fn(x, y); });
  });
  el.addEventListener('pointerleave', function () { x = 0; y = 0; fn(0, 0); });
}
