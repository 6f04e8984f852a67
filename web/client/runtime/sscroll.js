function _sscroll(id, fn) {
  var el = document.querySelector('[data-tovik-sscroll="' + id + '"]');
  if (!el) return;
  var pending = false;
  function read() { pending = false; fn(Math.max(0, -el.getBoundingClientRect().top)); }
  _onScroll(function () {
    if (pending) return;
    pending = true;
    _rframe(read);
  });
  read();
}
