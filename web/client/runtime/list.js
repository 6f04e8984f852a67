// Keeps a client list's rows in step with its count. A row is rebuilt only when its HTML
// changed, so rows that stay keep their listeners, focus and state. Without a usable count the
// rows' own length counts. Gives the container, or null when the page lacks it.
function _rlist(id, n, rows, item, cap) {
  if (typeof n !== 'number' || !isFinite(n) || n < 0) n = rows != null && typeof rows.length === 'number' ? rows.length : 0;
  n = Math.min(Math.trunc(n), cap);
  var c = document.querySelector('[data-tovik-list="' + id + '"]');
  if (!c) return null;
  for (var i = 0; i < n; i++) {
    var html = item(i), old = c.children[i];
    if (old && old._h === html) continue;
    var t = document.createElement('template');
    t.innerHTML = html;
    var el = t.content.firstElementChild;
    el._h = html;
    if (old) c.replaceChild(el, old); else c.appendChild(el);
  }
  while (c.children.length > n) c.removeChild(c.lastElementChild);
  return c;
}
//+acts
// One click listener per list: the clicked action's function gets the row index and the event.
function _rlistActs(id, acts) {
  var c = document.querySelector('[data-tovik-list="' + id + '"]');
  if (c) c.addEventListener('click', function (e) {
    var a = e.target.closest && e.target.closest('[data-tovik-act]'), r = a && a.closest('[data-tovik-i]');
    var f = r && acts[+a.getAttribute('data-tovik-act')];
    if (f) f(Number(r.getAttribute('data-tovik-i')), e);
  });
  return c;
}
//-acts
