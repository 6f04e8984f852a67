const R$op = {
  // The document language's number reading: finite numbers, truth values, decimal and "0x" texts.
  n: function (v) {
    if (typeof v === 'number') return isFinite(v) ? v : 0;
    if (typeof v === 'boolean') return v ? 1 : 0;
    if (typeof v === 'string') {
      var t = v.trim();
      if (!/^[+-]?(0[xX][0-9a-fA-F]+|\d+(\.\d*)?([eE][+-]?\d+)?|\.\d+([eE][+-]?\d+)?)$/.test(t)) return 0;
      var x = /[xX]/.test(t.slice(1)) ? (t[0] === '-' ? -1 : 1) * parseInt(t.replace(/^[+-]/, ''), 16) : parseFloat(t);
      return isFinite(x) ? x : 0;
    }
    return 0;
  },
  t: function (v) { return v === true || (typeof v === 'number' && v !== 0 && !isNaN(v)) || (typeof v === 'string' && v !== ''); },
  _f: function (x) { return isFinite(x) ? x : 0; },
  add: function (a, b) {
    if (typeof a === 'string' || typeof b === 'string') return (a == null ? '' : String(a)) + (b == null ? '' : String(b));
    return R$op._f(R$op.n(a) + R$op.n(b));
  },
  sub: function (a, b) { return R$op._f(R$op.n(a) - R$op.n(b)); },
  mul: function (a, b) { return R$op._f(R$op.n(a) * R$op.n(b)); },
  div: function (a, b) { var d = R$op.n(b); return d === 0 ? 0 : R$op._f(R$op.n(a) / d); },
  idiv: function (a, b) { var d = R$op.n(b); return d === 0 ? 0 : R$op._f(Math.trunc(R$op.n(a) / d)); },
  mod: function (a, b) {
    var d = R$op.n(b);
    if (d === 0) return 0;
    var r = R$op.n(a) % d;
    return r < 0 ? r + Math.abs(d) : r;
  },
  lt: function (a, b) { return R$op.n(a) < R$op.n(b); },
  lte: function (a, b) { return R$op.n(a) <= R$op.n(b); },
  gt: function (a, b) { return R$op.n(a) > R$op.n(b); },
  gte: function (a, b) { return R$op.n(a) >= R$op.n(b); },
  band: function (a, b) { return R$op.n(a) & R$op.n(b); },
  bor: function (a, b) { return R$op.n(a) | R$op.n(b); },
};
