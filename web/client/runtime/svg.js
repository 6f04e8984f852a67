var R$svg = (function () {
  function r4(v) { return String(Math.round(v * 10000) / 10000); }
  function norm(values) {
    var nums = values.map(function (v) { return typeof v === 'number' && isFinite(v) ? v : 0; });
    var lo = Math.min.apply(null, nums), hi = Math.max.apply(null, nums), span = hi - lo || 1, n = nums.length;
    return nums.map(function (v, j) { return [n > 1 ? j / (n - 1) : 0, 1 - (v - lo) / span]; });
  }
  function poly(values, w, h) {
    if (!values || values.length < 2) return '';
    return norm(values).map(function (p) { return r4(p[0] * w) + ',' + r4(p[1] * h); }).join(' ');
  }
  function area(values, w, h) {
    if (!values || values.length < 2) return '';
    var pts = norm(values), d = '';
    pts.forEach(function (p, j) { d += (j ? ' L ' : 'M ') + r4(p[0] * w) + ' ' + r4(p[1] * h); });
    return d + ' L ' + r4(pts[pts.length - 1][0] * w) + ' ' + r4(h) + ' L ' + r4(pts[0][0] * w) + ' ' + r4(h) + ' Z';
  }
  function arc(value, sweep, startAngle, cx, cy, r, filled, useCenter) {
    var s = value !== undefined && value !== null ? value * 360 : (sweep || 0);
    if (!(r > 0) || s === 0 || Math.abs(s) >= 359.999) return '';
    var a0 = (startAngle || 0) * Math.PI / 180, a1 = ((startAngle || 0) + s) * Math.PI / 180;
    var x0 = cx + r * Math.cos(a0), y0 = cy + r * Math.sin(a0), x1 = cx + r * Math.cos(a1), y1 = cy + r * Math.sin(a1);
    var d = filled && useCenter ? 'M ' + r4(cx) + ' ' + r4(cy) + ' L ' + r4(x0) + ' ' + r4(y0)
                                : 'M ' + r4(x0) + ' ' + r4(y0);
    d += ' A ' + r4(r) + ' ' + r4(r) + ' 0 ' + (Math.abs(s) > 180 ? 1 : 0) + ' ' + (s >= 0 ? 1 : 0) + ' ' +
         r4(x1) + ' ' + r4(y1);
    return filled ? d + ' Z' : d;
  }
  function polyLen(points) {
    var sum = 0;
    for (var i = 1; i < points.length; i++)
      sum += Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return sum;
  }
  function screenLen(el) {
    var total = el.getTotalLength();
    if (!(total > 0)) return 0;
    var m = el.getScreenCTM && el.getScreenCTM();
    if (!m) return total;
    // A non-scaling stroke's dash is measured in screen pixels, not in the path's own box.
    var pts = [];
    for (var i = 0; i <= 96; i++) {
      var p = el.getPointAtLength(total * i / 96);
      pts.push({ x: m.a * p.x + m.c * p.y + m.e, y: m.b * p.x + m.d * p.y + m.f });
    }
    return polyLen(pts);
  }
  var ro = null, roots = [];
  function watch(el) {
    var root = el.ownerSVGElement;
    if (typeof ResizeObserver !== 'function' || !root) return;
    if (!ro) {
      ro = new ResizeObserver(function (entries) {
        entries.forEach(function (e) {
          (e.target._tovikDashed || []).forEach(function (p) { p._tovikLen = undefined; dash(p, p._tovikDraw); });
        });
      });
    }
    if (roots.indexOf(root) < 0) { roots.push(root); root._tovikDashed = []; ro.observe(root); }
    if (root._tovikDashed.indexOf(el) < 0) root._tovikDashed.push(el);
  }
  function dash(el, draw) {
    if (!el || typeof el.getTotalLength !== 'function') return;
    if (el._tovikLen === undefined) { el._tovikLen = screenLen(el); watch(el); }
    el._tovikDraw = draw;
    var len = el._tovikLen;
    if (!(len > 0)) return;
    var f = typeof draw === 'number' && draw >= 0 ? Math.min(1, draw) : 0;
    if (f === 1) { el.removeAttribute('stroke-dasharray'); el.removeAttribute('stroke-dashoffset'); return; }
    el.setAttribute('stroke-dasharray', String(len));
    el.setAttribute('stroke-dashoffset', String(len * (1 - f)));
  }
  return { norm: norm, poly: poly, area: area, arc: arc, polyLen: polyLen, screenLen: screenLen, dash: dash,
           watch: watch };
})();
window.R$svg = R$svg;
