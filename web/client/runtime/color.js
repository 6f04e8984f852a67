function R$col(v) {
  if (typeof v !== 'number') return v;
  var n = v >>> 0, a = n >>> 24, r = (n >>> 16) & 255, g = (n >>> 8) & 255, b = n & 255;
  var hex = function (x) { return (x < 16 ? '0' : '') + x.toString(16); };
  if (a === 255) return '#' + hex(r) + hex(g) + hex(b);
  return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255).toFixed(3) + ')';
}
