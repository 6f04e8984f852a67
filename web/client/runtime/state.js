// The first run is marked as running too, so an effect that writes a key it reads does not
// run itself again from inside its own registration.
function _on(keys, f) {
  keys.forEach(function (k) { (_eff[k] = _eff[k] || []).push(f); });
  f._r = true;
  try { f(); } finally { f._r = false; }
}
