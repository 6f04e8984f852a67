function _ticker(ms, fn) {
  var id = setInterval(function () { if (fn() !== true) clearInterval(id); }, ms);
}
