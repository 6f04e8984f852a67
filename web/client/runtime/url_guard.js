// The same rule as the markup's URL filter, for values computed in the browser.
function _rurl(v) {
  var s = String(v), c = s.replace(/[\u0000-\u0020\u007f]/g, ''), i = c.indexOf(':');
  if (i <= 0) return s;
  var scheme = c.slice(0, i);
  if (/[\/?#]/.test(scheme)) return s;
  scheme = scheme.toLowerCase();
  if (scheme === 'data') return c.toLowerCase().startsWith('data:image/') ? s : 'about:blank';
  if (scheme === 'javascript' || scheme === 'vbscript') return 'about:blank';
  return s;
}
function _resc(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}
