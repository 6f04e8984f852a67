function _recAll(col) {
  if (_recCache[col]) return _recCache[col];
  var list = [];
  try {
    var parsed = JSON.parse(localStorage.getItem('_rec:' + col) || 'null');
    if (Array.isArray(parsed)) list = parsed.map(function (r) { return _recFix(col, r); });
  } catch (e) {}
  _recCache[col] = list;
  return list;
}
function _recGet(col, includeDeleted) {
  var all = _recAll(col);
  if (includeDeleted) return all.slice();
  return all.filter(function (r) { return r && (r.deletedAt === null || r.deletedAt === undefined); });
}
function _recBind(col, f) { (_recBinds[col] = _recBinds[col] || []).push(f); }
function _recSave(col, list) {
  _recCache[col] = list;
  try { localStorage.setItem('_rec:' + col, JSON.stringify(list)); } catch (e) {}
  (_recBinds[col] || []).forEach(function (f) { f(); });
}
// Another tab of the site saved a collection: drop the cached copy so the next read sees it.
window.addEventListener('storage', function (ev) {
  if (ev.key === null) { _recCache = {}; Object.keys(_recBinds).forEach(function (c) { _recBinds[c].forEach(function (f) { f(); }); }); return; }
  if (ev.key.indexOf('_rec:') !== 0) return;
  var col = ev.key.slice(5);
  delete _recCache[col];
  (_recBinds[col] || []).forEach(function (f) { f(); });
});
const R$rec = {
  add: function (col, fields) {
    var rec = Object.assign({}, fields || {}), now = Date.now();
    // The load tag keeps ids of two page loads in the same millisecond apart.
    if (!rec.id) rec.id = 'r_' + now + '_' + (_recSeq++) + '_' + _recLoad;
    if (rec.createdAt === null || rec.createdAt === undefined) rec.createdAt = now;
    rec.updatedAt = now;
    if (rec.deletedAt === undefined) rec.deletedAt = null;
    rec = _recFix(col, rec);
    _recSave(col, _recAll(col).concat([rec]));
    return rec;
  },
  update: function (col, id, patch) {
    var all = _recAll(col);
    for (var i = 0; i < all.length; i++) {
      if (!all[i] || all[i].id !== id) continue;
      var rec = _recFix(col, Object.assign({}, all[i], patch || {}, { id: all[i].id, updatedAt: Date.now() }));
      var next = all.slice();
      next[i] = rec;
      _recSave(col, next);
      return rec;
    }
    return null;
  },
  remove: function (col, id) { return R$rec.update(col, id, { deletedAt: Date.now() }); },
  purge: function (col, id) {
    _recSave(col, _recAll(col).filter(function (r) { return !r || r.id !== id; }));
  },
  removeWhere: function (col, test) {
    var now = Date.now(), count = 0;
    var next = _recAll(col).map(function (r) {
      if (!r || (r.deletedAt !== null && r.deletedAt !== undefined) || test(r) !== true) return r;
      count++;
      return Object.assign({}, r, { deletedAt: now, updatedAt: now });
    });
    if (count) _recSave(col, next);
    return count;
  },
  purgeWhere: function (col, test) {
    var all = _recAll(col);
    var next = all.filter(function (r) { return test(r) !== true; });
    if (next.length !== all.length) _recSave(col, next);
    return all.length - next.length;
  },
  clear: function (col) { _recSave(col, []); },
  clearAll: function () {
    var names = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k && k.indexOf('_rec:') === 0) names.push(k.slice(5));
      }
    } catch (e) {}
    Object.keys(_recCache).forEach(function (c) { if (names.indexOf(c) < 0) names.push(c); });
    names.forEach(function (c) { _recSave(c, []); });
    return names.length;
  }
};
