function _rstore(s) { return s ? window.sessionStorage : window.localStorage; }
function _rstoreGet(k, d, s) {
  try {
    var v = _rstore(s).getItem(k);
    if (v === null) return d;
    if (d !== null && typeof d === 'object') return JSON.parse(v);
    if (typeof d === 'number') return Number(v);
    if (typeof d === 'boolean') return v === 'true';
    return v;
  } catch (e) { return d; }
}
function _rstoreSet(k, v, s) {
  try { _rstore(s).setItem(k, v !== null && typeof v === 'object' ? JSON.stringify(v) : String(v)); } catch (e) {}
}
