function _on(keys, f) {
  keys.forEach(function (k) { (_eff[k] = _eff[k] || []).push(f); });
  f();
}
