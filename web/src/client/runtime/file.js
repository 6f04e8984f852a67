const R$file = (function () {
  var link = function (p, n, save) {
    if (typeof p !== 'string' || !p) return null;
    var a = document.createElement('a');
    a.href = p[0] === '/' || p.indexOf('://') >= 0 ? p : '/' + p;
    if (save) a.download = n == null ? '' : String(n);
    else { a.target = '_blank'; a.rel = 'noopener'; }
    document.body.appendChild(a);
    a.click();
    a.remove();
    return null;
  };
  return {
    open: function (p, n) { return link(p, n, false); },
    save: function (p, n) { return link(p, n, true); },
  };
})();
