function _scrollData(fn) {
  var source = null, pending = false;
  function read() {
    pending = false;
    var y = source ? source.scrollTop : (window.scrollY || document.documentElement.scrollTop || 0);
    var view = source ? source.clientHeight : window.innerHeight;
    var content = source ? source.scrollHeight : document.documentElement.scrollHeight;
    var room = content - view;
    var p = room > 0 ? Math.min(1, Math.max(0, y / room)) : 0;
    fn(p, y);
  }
  _onScroll(function (ev) {
    source = _scroller(ev);
    if (pending) return;
    pending = true;
    _rframe(read);
  });
  read();
}
