function _recCoerce(type, v) {
  if (v === null || v === undefined) return null;
  if (type === 'number') return R$.num(v);
  if (type === 'bool') return R$.bool(v);
  if (type === 'string' || type === 'markdown') return typeof v === 'string' ? v : R$.string(v);
  if (type === 'date') {
    if (typeof v === 'number') return isFinite(v) ? v : null;
    if (typeof v === 'string') { var n = R$.num(v); return n === null ? R$.parseDate(v) : n; }
    return null;
  }
  return v;
}
function _recFix(col, rec) {
  var schema = _recSchema[col];
  if (!schema || !rec) return rec;
  var out = rec;
  function edit() { if (out === rec) out = Object.assign({}, rec); return out; }
  Object.keys(schema).forEach(function (name) {
    var f = schema[name], v = out[name];
    if (v !== null && v !== undefined) {
      var c = _recCoerce(f.t, v);
      if (c !== null && c !== v) edit()[name] = c;
    } else if (f.f !== undefined && out[f.f] !== null && out[f.f] !== undefined) {
      var moved = edit();
      moved[name] = moved[f.f];
      delete moved[f.f];
    } else if ('d' in f && !(name in out)) {
      edit()[name] = f.d;
    }
  });
  return out;
}
