const R$file = (function () {
  var link = function (p, n, save) {
    if (typeof p !== 'string' || !p) return null;
    var a = document.createElement('a');
    // As in the navigator: a site path stays on the site however its slashes are written.
    a.href = /^([a-z][a-z0-9+.-]*:\/\/|blob:)/i.test(p) || p.startsWith('//') ? p
      : '/' + p.replace(/[\t\n\r]/g, '').replace(/\\/g, '/').replace(/^\/+/, '');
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
