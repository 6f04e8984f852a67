const R$nav = {
  show: function (p) {
    if (typeof p !== 'string' || !p) return null;
    if (p[0] === '#') {
      var target = document.getElementById(p.slice(1));
      if (target) target.scrollIntoView({ behavior: 'smooth', block: 'start' });
    } else if (/^[a-z][a-z0-9+.-]*:\/\//i.test(p) || p.startsWith('//')) {
      // With the "noopener" feature window.open always answers null, so the opener link is cut
      // by hand and a blocked window is still told apart.
      var opened = window.open(p, '_blank');
      if (opened) opened.opener = null;
      else window.location.href = p;
    } else {
      // The browser reads a backslash as "/", so "/\host" would leave the site: slashes of
      // either kind at the start become one.
      var path = p.replace(/[\t\n\r]/g, '').replace(/\\/g, '/').replace(/^\/+/, '');
      window.location.href = (window.TOVIK_PREFIX || '') + '/' + path;
    }
    return null;
  },
  showDialog: function (id) {
    if (id == null) return null;
    var found = null;
    document.querySelectorAll('[data-tovik-dialog]').forEach(function (el) {
      if (!found && el.getAttribute('data-tovik-dialog') === String(id)) found = el;
    });
    if (!found) return null;
    found.style.display = 'flex';
    found.setAttribute('data-tovik-open', '');
    var focus = found.querySelector('button, [href], input, select, textarea, [tabindex]');
    try { if (focus) focus.focus(); } catch (e) {}
    return null;
  },
  // Hides the last open dialog; false when none is open.
  closeDialog: function () {
    var open = document.querySelectorAll('[data-tovik-dialog][data-tovik-open]');
    if (!open.length) return false;
    var last = open[open.length - 1];
    last.style.display = 'none';
    last.removeAttribute('data-tovik-open');
    return true;
  },
  close: function () {
    if (!R$nav.closeDialog()) history.back();
    return null;
  },
};
// Escape only ever closes a dialog: going back would leave the page and lose what was typed.
document.addEventListener('keydown', function (ev) { if (ev.key === 'Escape') R$nav.closeDialog(); });
document.addEventListener('click', function (ev) {
  var t = ev.target;
  if (t && t.hasAttribute && t.hasAttribute('data-tovik-dialog') && t.hasAttribute('data-tovik-open')) R$nav.close();
});
