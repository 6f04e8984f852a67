// Shows one slot of a loading or session switch with its own display, or hides it.
function _rslot(id, shown, display) {
  var el = document.getElementById(id);
  // A slot without a display of its own may share a style class that hides it.
  if (el) el.style.display = shown ? (display == null ? 'revert' : display) : 'none';
}
