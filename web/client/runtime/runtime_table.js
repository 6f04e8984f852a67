const TOVIK_DATA = JSON.parse((document.getElementById('tovik-data') || {}).textContent || '{}');
const R$ = {
  contains: function (c, item) {
    if (typeof c === 'string') return item == null ? false : c.indexOf(String(item)) >= 0;
    if (Array.isArray(c)) return c.indexOf(item) >= 0;
    if (c instanceof Map) return c.has(item);
    if (c !== null && typeof c === 'object') return Object.prototype.hasOwnProperty.call(c, item);
    return false;
  },
  lowerCase: function (a) { return (a == null ? '' : String(a)).toLowerCase(); },
  upperCase: function (a) { return (a == null ? '' : String(a)).toUpperCase(); },
  // Russian, Ukrainian and Belarusian letters in Latin, as the document language writes them.
  _slugifyMap: {'а': 'a', 'б': 'b', 'в': 'v', 'г': 'g', 'д': 'd', 'е': 'e', 'ё': 'e', 'ж': 'zh', 'з': 'z',
    'и': 'i', 'й': 'y', 'к': 'k', 'л': 'l', 'м': 'm', 'н': 'n', 'о': 'o', 'п': 'p', 'р': 'r', 'с': 's',
    'т': 't', 'у': 'u', 'ф': 'f', 'х': 'h', 'ц': 'ts', 'ч': 'ch', 'ш': 'sh', 'щ': 'sch', 'ъ': '', 'ы': 'y',
    'ь': '', 'э': 'e', 'ю': 'yu', 'я': 'ya', 'і': 'i', 'ї': 'yi', 'є': 'ye', 'ґ': 'g', 'ў': 'u'},
  slugify: function (a, max) {
    if (a == null) return null;
    var m = R$._slugifyMap, out = '';
    for (var ch of String(a).toLowerCase()) out += Object.prototype.hasOwnProperty.call(m, ch) ? m[ch] : ch;
    out = out.replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
    var n = typeof max === 'number' ? Math.trunc(max) : 0;
    if (n > 0 && out.length > n) out = out.slice(0, n).replace(/-+$/g, '');
    return out;
  },
  isEmpty: function (a) {
    if (a == null) return true;
    if (typeof a === 'string' || Array.isArray(a)) return a.length === 0;
    if (a instanceof Map) return a.size === 0;
    if (typeof a === 'object') return Object.keys(a).length === 0;
    return false;
  },
  length: function (a) {
    if (a == null) return 0;
    if (typeof a === 'string' || Array.isArray(a)) return a.length;
    if (a instanceof Map) return a.size;
    if (typeof a === 'object') return Object.keys(a).length;
    return 0;
  },
  round: function (a) { var n = Number(a); return Math.round(isNaN(n) ? 0 : n); },
  floor: function (a) { var n = Number(a); return Math.floor(isNaN(n) ? 0 : n); },
  ceil: function (a) { var n = Number(a); return Math.ceil(isNaN(n) ? 0 : n); },
  abs: function (a) { var n = Number(a); return Math.abs(isNaN(n) ? 0 : n); },
  _fin: function (a) { var n = Number(a); return (a !== null && a !== '' && isFinite(n)) ? n : null; },
  sin: function (a) { var n = R$._fin(a); return n === null ? null : Math.sin(n); },
  cos: function (a) { var n = R$._fin(a); return n === null ? null : Math.cos(n); },
  sqrt: function (a) { var n = R$._fin(a); return n === null || n < 0 ? null : Math.sqrt(n); },
  pow: function (a, b) {
    var x = R$._fin(a), y = R$._fin(b);
    if (x === null || y === null) return null;
    var r = Math.pow(x, y);
    return isFinite(r) ? r : null;
  },
  atan2: function (y, x) {
    var a = R$._fin(y), b = R$._fin(x);
    return a === null || b === null ? null : Math.atan2(a, b);
  },
  // The same hash as the document language's rand, in unsigned 32-bit arithmetic.
  rand: function (seed) {
    var s = R$._fin(seed);
    if (s === null) return null;
    s = Math.floor(s);
    s = ((s % 4294967296) + 4294967296) % 4294967296;
    var x = (Math.imul(s >>> 0, 374761393) + 668265263) >>> 0;
    x = Math.imul((x ^ (x >>> 13)) >>> 0, 1274126177) >>> 0;
    return ((x ^ (x >>> 16)) >>> 0) / 4294967296;
  },
  range: function (a, b, c) {
    var x = R$._fin(a);
    if (x === null) return null;
    var from = 0, to = Math.trunc(x);
    if (b !== undefined) {
      var y = R$._fin(b);
      if (y === null) return null;
      from = Math.trunc(x);
      to = Math.trunc(y);
    }
    var step = 1;
    if (c !== undefined) {
      var z = R$._fin(c);
      if (z === null) return null;
      step = Math.trunc(z);
    }
    if (step === 0) return [];
    var span = (to - from) * Math.sign(step);
    if (span <= 0) return [];
    var count = Math.ceil(span / Math.abs(step));
    if (count > 100000) return null;
    var out = [];
    for (var i = 0; i < count; i++) out.push(from + i * step);
    return out;
  },
  _toNum: function (v) {
    if (typeof v === 'number') return isFinite(v) ? v : null;
    if (v === true) return 1;
    if (v === false) return 0;
    if (typeof v !== 'string') return null;
    var t = v.trim(), n;
    if (/^[+-]?0[xX][0-9a-fA-F]+$/.test(t)) {
      var neg = t[0] === '-';
      n = parseInt(t.replace(/^[+-]/, '').slice(2), 16);
      if (neg) n = -n;
    } else if (/^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/.test(t)) {
      n = parseFloat(t);
    } else {
      return null;
    }
    return isFinite(n) ? n : null;
  },
  num: function (v) { return R$._toNum(v); },
  int: function (v) { var n = R$._toNum(v); return n === null ? null : Math.trunc(n); },
  double: function (v) { return R$._toNum(v); },
  string: function (v) {
    if (v == null) return null;
    if (typeof v === 'string') return v;
    if (typeof v === 'boolean' || typeof v === 'number') return String(v);
    try { var j = JSON.stringify(v); return j === undefined ? String(v) : j; } catch (e) { return String(v); }
  },
  bool: function (v) {
    if (v === true || v === false) return v;
    if (v === 1) return true;
    if (v === 0) return false;
    if (typeof v === 'string') {
      var t = v.trim().toLowerCase();
      if (t === 'true') return true;
      if (t === 'false') return false;
    }
    return null;
  },
  clamp: function (x, lo, hi) {
    if (typeof x !== 'number') return null;
    if (typeof lo === 'number' && x < lo) return lo;
    if (typeof hi === 'number' && x > hi) return hi;
    return x;
  },
  _rnums: function (v, depth) {
    var d = depth || 0, out = [];
    if (typeof v === 'number') return [v];
    if (Array.isArray(v) && d < 8) for (var i = 0; i < v.length; i++) out = out.concat(R$._rnums(v[i], d + 1));
    return out;
  },
  max: function () {
    var all = R$._rnums(Array.prototype.slice.call(arguments));
    return all.length ? Math.max.apply(null, all) : null;
  },
  min: function () {
    var all = R$._rnums(Array.prototype.slice.call(arguments));
    return all.length ? Math.min.apply(null, all) : null;
  },
  sum: function (a) {
    if (!Array.isArray(a)) return 0;
    var s = 0;
    for (var i = 0; i < a.length; i++) if (typeof a[i] === 'number') s += a[i];
    return s;
  },
  accumulate: function (a) {
    if (!Array.isArray(a)) return [];
    var out = [], s = 0;
    for (var i = 0; i < a.length; i++) {
      out.push(s);
      var n = Number(a[i]);
      s += isNaN(n) ? 0 : n;
    }
    return out;
  },
  first: function (a) { return Array.isArray(a) && a.length ? a[0] : null; },
  last: function (a) { return Array.isArray(a) && a.length ? a[a.length - 1] : null; },
  pick: function (i) {
    var n = null;
    if (typeof i === 'number') n = Math.trunc(i);
    else if (typeof i === 'string' && /^\s*[+-]?\d+\s*$/.test(i)) n = parseInt(i.trim(), 10);
    if (n === null || !isFinite(n) || n < 0) return null;
    return n + 1 < arguments.length ? arguments[n + 1] : null;
  },
  lerp: function (a, b, t) {
    var x = typeof a === 'number' ? a : null, y = typeof b === 'number' ? b : null;
    if (typeof t !== 'number') return x !== null ? x : y;
    if (x === null) return y;
    if (y === null) return x;
    return x + (y - x) * t;
  },
  // A page action: its own handler when the page has one, else an event for a host page.
  action: function (name) {
    if (typeof name !== 'string' || !name) return null;
    try {
      var table = window.R$act;
      if (table && typeof table[name] === 'function') table[name]();
      else window.dispatchEvent(new CustomEvent('tovik:action', { detail: name }));
    } catch (e) {}
    return null;
  },
  avg: function (a) {
    if (!Array.isArray(a)) return null;
    var s = 0, n = 0;
    for (var i = 0; i < a.length; i++) if (typeof a[i] === 'number') { s += a[i]; n++; }
    return n ? s / n : null;
  },
  count: function (a) { return Array.isArray(a) ? a.length : 0; },
  toFixed: function (x, d) {
    if (typeof x !== 'number') return null;
    return x.toFixed(typeof d === 'number' ? Math.trunc(d) : 0);
  },
  separators: function (x, d) {
    if (typeof x !== 'number') return null;
    var t = Math.abs(x).toFixed(typeof d === 'number' ? Math.trunc(d) : 0), parts = t.split('.');
    parts[0] = parts[0].replace(/\B(?=(\d{3})+(?!\d))/g, ',');
    return (x < 0 ? '-' : '') + parts.join('.');
  },
  compact: function (x, d) {
    if (typeof x !== 'number') return null;
    var digits = typeof d === 'number' ? Math.trunc(d) : 1, size = Math.abs(x), sign = x < 0 ? '-' : '';
    var trim = function (t) { return t.indexOf('.') >= 0 ? t.replace(/0+$/, '').replace(/\.$/, '') : t; };
    if (size < 1000) return Number.isInteger(x) ? String(x) : sign + trim(size.toFixed(digits));
    var div = size >= 1e9 ? 1e9 : size >= 1e6 ? 1e6 : 1e3, suffix = div === 1e9 ? 'B' : div === 1e6 ? 'M' : 'k';
    return sign + trim((size / div).toFixed(digits)) + suffix;
  },
  resample: function (a, n) {
    var count = typeof n === 'number' ? Math.trunc(n) : 0;
    if (!Array.isArray(a) || count <= 0 || !a.length) return [];
    var v = function (i) { return typeof a[i] === 'number' ? a[i] : 0; }, out = [];
    if (a.length === 1 || count === 1) { for (var k = 0; k < count; k++) out.push(v(0)); return out; }
    for (var j = 0; j < count; j++) {
      var x = j / (count - 1) * (a.length - 1), lo = Math.floor(x), hi = Math.ceil(x);
      out.push(lo === hi ? v(lo) : v(lo) + (v(hi) - v(lo)) * (x - lo));
    }
    return out;
  },
  _d: function (v) {
    if (v == null) return null;
    var d;
    if (typeof v === 'number') d = new Date(v);
    else if (v instanceof Date) d = new Date(v.getTime());
    else {
      var t = String(v).trim(), m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(t);
      d = m ? new Date(+m[1], +m[2] - 1, +m[3]) : new Date(t);
    }
    return isNaN(d.getTime()) ? null : d;
  },
  _p2: function (n) { return n < 10 ? '0' + n : String(n); },
  _mid: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()); },
  now: function () { return Date.now(); },
  today: function () { var d = new Date(); return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime(); },
  dateKey: function (v) {
    var d = R$._d(v);
    return d ? d.getFullYear() + '-' + R$._p2(d.getMonth() + 1) + '-' + R$._p2(d.getDate()) : '';
  },
  startOfDay: function (v) { var d = R$._d(v); return d ? R$._mid(d).getTime() : null; },
  startOfWeek: function (v) {
    var d = R$._d(v);
    if (!d) return null;
    var m = R$._mid(d);
    m.setDate(m.getDate() - ((m.getDay() + 6) % 7));
    return m.getTime();
  },
  startOfMonth: function (v) { var d = R$._d(v); return d ? new Date(d.getFullYear(), d.getMonth(), 1).getTime() : null; },
  addDays: function (v, n) {
    var d = R$._d(v);
    if (!d || typeof n !== 'number') return null;
    var r = new Date(d.getFullYear(), d.getMonth(), d.getDate() + n, d.getHours(), d.getMinutes(), d.getSeconds());
    return r.getTime();
  },
  daysBetween: function (a, b) {
    var x = R$._d(a), y = R$._d(b);
    if (!x || !y) return 0;
    return Math.round((R$._mid(y) - R$._mid(x)) / 3600000 / 24);
  },
  weekday: function (v) { var d = R$._d(v); return d ? ((d.getDay() + 6) % 7) + 1 : 0; },
  parseDate: function (v) {
    if (typeof v !== 'string') return null;
    var d = R$._d(v);
    return d ? d.getTime() : null;
  },
  formatDate: function (v, pattern) {
    var d = R$._d(v);
    if (!d || typeof pattern !== 'string') return '';
    var p2 = R$._p2, y = d.getFullYear(), out = '', i = 0;
    var tokens = [['yyyy', function () { return String(y); }], ['yy', function () { return p2(y % 100); }],
      ['MM', function () { return p2(d.getMonth() + 1); }], ['M', function () { return String(d.getMonth() + 1); }],
      ['dd', function () { return p2(d.getDate()); }], ['d', function () { return String(d.getDate()); }],
      ['HH', function () { return p2(d.getHours()); }], ['H', function () { return String(d.getHours()); }],
      ['mm', function () { return p2(d.getMinutes()); }], ['ss', function () { return p2(d.getSeconds()); }]];
    outer: while (i < pattern.length) {
      for (var k = 0; k < tokens.length; k++) {
        if (pattern.startsWith(tokens[k][0], i)) { out += tokens[k][1](); i += tokens[k][0].length; continue outer; }
      }
      out += pattern[i++];
    }
    return out;
  },
  series: function (list, from, to, keyFn, valueFn) {
    var a = R$._d(from), b = R$._d(to);
    if (!Array.isArray(list) || !a || !b) return [];
    var groups = {};
    for (var i = 0; i < list.length; i++) {
      var k = keyFn(list[i]);
      if (k == null) continue;
      (groups[String(k)] = groups[String(k)] || []).push(list[i]);
    }
    var out = [], day = R$._mid(a), end = R$._mid(b);
    while (day <= end && out.length < 1100) {
      var key = day.getFullYear() + '-' + R$._p2(day.getMonth() + 1) + '-' + R$._p2(day.getDate());
      var value = valueFn(groups[key] || []);
      out.push(typeof value === 'number' ? value : 0);
      day = new Date(day.getFullYear(), day.getMonth(), day.getDate() + 1);
    }
    return out;
  },
  groupBy: function (a, f) {
    var m = new Map();
    if (!Array.isArray(a)) return m;
    for (var i = 0; i < a.length; i++) {
      var k = f(a[i], i);
      if (!m.has(k)) m.set(k, []);
      m.get(k).push(a[i]);
    }
    return m;
  },
  sumBy: function (a, f) {
    var s = 0;
    if (Array.isArray(a)) for (var i = 0; i < a.length; i++) { var v = f(a[i], i); if (typeof v === 'number') s += v; }
    return s;
  },
  updateWhere: function (a, test, f) {
    if (!Array.isArray(a)) return [];
    return a.map(function (e, i) { return test(e, i) === true ? f(e, i) : e; });
  },
  keys: function (m) {
    if (m instanceof Map) return Array.from(m.keys());
    return m !== null && typeof m === 'object' && !Array.isArray(m) ? Object.keys(m) : [];
  },
  values: function (m) {
    if (m instanceof Map) return Array.from(m.values());
    return m !== null && typeof m === 'object' && !Array.isArray(m) ? Object.values(m) : [];
  },
  take: function (a, n) {
    if (!Array.isArray(a) || typeof n !== 'number' || n === 0) return [];
    return n > 0 ? a.slice(0, n) : a.slice(n);
  },
  unique: function (a) {
    if (!Array.isArray(a)) return [];
    return a.filter(function (e, i) { return a.indexOf(e) === i; });
  },
  join: function (a, s) {
    if (!Array.isArray(a)) return '';
    return a.map(function (e) { return e == null ? 'null' : String(e); }).join(s == null ? '' : String(s));
  },
  chars: function (t) { return t == null ? [] : Array.from(String(t)); },
  words: function (t) { return t == null ? [] : String(t).split(/\s+/).filter(function (w) { return w; }); },
  indexOf: function (c, v) {
    if (Array.isArray(c)) return c.indexOf(v);
    if (typeof c === 'string') return v == null ? -1 : c.indexOf(String(v));
    return -1;
  },
  setIn: function (target, path, value) {
    var segs = Array.isArray(path) ? path.map(String) : (typeof path === 'string' && path ? path.split('.') : []);
    if (!segs.length) return target;
    var put = function (t, i) {
      var seg = segs[i];
      if (Array.isArray(t)) {
        var n = /^\d+$/.test(seg) ? Number(seg) : -1;
        if (n < 0 || n >= t.length) return t;
        var copyList = t.slice();
        copyList[n] = i === segs.length - 1 ? value : put(t[n], i + 1);
        return copyList;
      }
      var copy = (t !== null && typeof t === 'object') ? Object.assign({}, t) : {};
      copy[seg] = i === segs.length - 1 ? value : put(copy[seg], i + 1);
      return copy;
    };
    return put(target, 0);
  },
  listOf: function () { return Array.prototype.slice.call(arguments); },
  mapOf: function () {
    var o = {};
    for (var i = 0; i + 1 < arguments.length; i += 2) o[arguments[i]] = arguments[i + 1];
    return o;
  },
  map: function (a, f) { return Array.isArray(a) ? a.map(function (e, i) { return f(e, i); }) : []; },
  filter: function (a, f) { return Array.isArray(a) ? a.filter(function (e, i) { return f(e, i) === true; }) : []; },
  where: function (a, f) { return Array.isArray(a) ? a.filter(function (e, i) { return f(e, i) === true; }) : []; },
  any: function (a, f) { return Array.isArray(a) && a.some(function (e, i) { return f(e, i) === true; }); },
  all: function (a, f) { return Array.isArray(a) && a.every(function (e, i) { return f(e, i) === true; }); },
  reduce: function (a, init, f) {
    var acc = init;
    if (Array.isArray(a)) for (var i = 0; i < a.length; i++) acc = f(acc, a[i]);
    return acc;
  },
  sortBy: function (a, f) {
    if (!Array.isArray(a)) return [];
    var keyed = a.map(function (e, i) { return { e: e, k: f(e), i: i }; });
    keyed.sort(function (x, y) {
      var c = (typeof x.k === 'number' && typeof y.k === 'number') ? (x.k < y.k ? -1 : x.k > y.k ? 1 : 0)
        : R$._ctext(String(x.k), String(y.k));
      return c || x.i - y.i;
    });
    return keyed.map(function (k) { return k.e; });
  },
  _ctext: function (a, b) {
    var x = a.toLowerCase(), y = b.toLowerCase();
    if (x !== y) return x < y ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
  },
  _str: function (v) { return typeof v === 'string' ? v : null; },
  _int: function (v) { return typeof v === 'number' ? Math.trunc(v) : null; },
  startsWith: function (s, p) { var a = R$._str(s), b = R$._str(p); return a === null || b === null ? null : a.startsWith(b); },
  endsWith: function (s, p) { var a = R$._str(s), b = R$._str(p); return a === null || b === null ? null : a.endsWith(b); },
  trim: function (s) { var a = R$._str(s); return a === null ? null : a.trim(); },
  replace: function (s, f, t) {
    var a = R$._str(s), b = R$._str(f), c = R$._str(t);
    return a === null || b === null || c === null ? null : a.split(b).join(c);
  },
  split: function (s, sep) { var a = R$._str(s), b = R$._str(sep); return a === null || b === null ? null : a.split(b); },
  substring: function (s, start, end) {
    var a = R$._str(s), b = R$._int(start);
    if (a === null || b === null) return null;
    b = Math.min(Math.max(b, 0), a.length);
    var e = a.length;
    if (end !== undefined) {
      e = R$._int(end);
      if (e === null) return null;
      e = Math.min(Math.max(e, b), a.length);
    }
    return a.substring(b, e);
  },
  _pad: function (s, w, p, left) {
    var a = R$._str(s), width = R$._int(w), pad = p === undefined ? ' ' : R$._str(p);
    if (a === null || width === null || pad === null) return null;
    var fill = '';
    for (var i = a.length; i < width; i++) fill += pad;
    return left ? fill + a : a + fill;
  },
  padLeft: function (s, w, p) { return R$._pad(s, w, p, true); },
  padRight: function (s, w, p) { return R$._pad(s, w, p, false); },
  print: function (v) { console.log(v); return null; },
  plural: function (count, forms) {
    var n;
    if (typeof count === 'number') n = Math.trunc(count);
    else if (typeof count === 'string') n = /^\s*[+-]?\d+\s*$/.test(count) ? parseInt(count.trim(), 10) : 0;
    else return null;
    var f = forms || {};
    if (n === 0 && f.zero !== undefined) return f.zero;
    if (n === 2 && f.two !== undefined) return f.two;
    var size = Math.abs(n), d = size % 10, h = size % 100, cat = 'other';
    if (d === 1 && h !== 11) cat = 'one';
    else if (d >= 2 && d <= 4 && !(h >= 12 && h <= 14)) cat = 'few';
    else if (d === 0 || d >= 5 || (h >= 11 && h <= 14)) cat = 'many';
    if (f[cat] !== undefined && f[cat] !== null) return f[cat];
    return f.other !== undefined ? f.other : null;
  },
  random: function (n) {
    var limit = typeof n === 'number' ? Math.trunc(n) : 0;
    return limit > 0 ? Math.floor(Math.random() * limit) : 0;
  },
  fade: function (color, alpha) {
    var a = typeof alpha === 'number' ? Math.min(Math.max(alpha, 0), 1) : 1, rgb;
    if (typeof color === 'string' && color.startsWith('var(')) {
      return 'color-mix(in srgb, ' + color + ' ' + Math.round(a * 100) + '%, transparent)';
    }
    if (typeof color === 'number') rgb = Math.trunc(color);
    else if (typeof color === 'string') {
      var t = color.trim().replace(/^#/, '').replace(/^0x/i, '');
      if (!/^[0-9a-fA-F]+$/.test(t)) return null;
      rgb = parseInt(t, 16);
    } else return null;
    return ((Math.round(a * 255) << 24) >>> 0) + (rgb & 0xffffff);
  },
  jsonEncode: function (v) {
    try { var j = JSON.stringify(v === undefined ? null : v); return j === undefined ? 'null' : j; } catch (e) { return null; }
  },
  jsonDecode: function (s) {
    if (typeof s !== 'string') return null;
    try { return JSON.parse(s); } catch (e) { return null; }
  },
  add: function (a, item) { return (Array.isArray(a) ? a.slice() : []).concat([item]); },
  remove: function (a, item) { return Array.isArray(a) ? a.filter(function (e) { return e !== item; }) : []; },
  toggle: function (a, item) {
    var list = Array.isArray(a) ? a : [];
    return list.indexOf(item) >= 0 ? list.filter(function (e) { return e !== item; }) : list.concat([item]);
  },
  put: function (m, k, v) {
    var o = (m !== null && typeof m === 'object' && !Array.isArray(m)) ? Object.assign({}, m) : {};
    o[k] = v;
    return o;
  },
  removeKey: function (m, k) {
    var o = (m !== null && typeof m === 'object' && !Array.isArray(m)) ? Object.assign({}, m) : {};
    delete o[k];
    return o;
  },
  _isMap: function (e) { return e !== null && typeof e === 'object' && !Array.isArray(e); },
  hasWhere: function (a, k, v) { return Array.isArray(a) && a.some(function (e) { return R$._isMap(e) && e[k] === v; }); },
  removeWhere: function (a, k, v) {
    return Array.isArray(a) ? a.filter(function (e) { return !(R$._isMap(e) && e[k] === v); }) : [];
  },
  toggleWhere: function (a, item, k) {
    var list = Array.isArray(a) ? a : [], v = R$._isMap(item) ? item[k] : null;
    var has = list.some(function (e) { return R$._isMap(e) && e[k] === v; });
    return has ? list.filter(function (e) { return !(R$._isMap(e) && e[k] === v); }) : list.concat([item]);
  },
};
