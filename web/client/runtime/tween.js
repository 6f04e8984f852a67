(function () {
  var bez = {
    ease: [0.25, 0.1, 0.25, 1], easeIn: [0.42, 0, 1, 1], easeInSine: [0.47, 0, 0.745, 0.715],
    easeInQuad: [0.55, 0.085, 0.68, 0.53], easeInCubic: [0.55, 0.055, 0.675, 0.19],
    easeInQuart: [0.895, 0.03, 0.685, 0.22], easeInQuint: [0.755, 0.05, 0.855, 0.06],
    easeInExpo: [0.95, 0.05, 0.795, 0.035], easeInCirc: [0.6, 0.04, 0.98, 0.335],
    easeInBack: [0.6, -0.28, 0.735, 0.045], easeOut: [0, 0, 0.58, 1], easeOutSine: [0.39, 0.575, 0.565, 1],
    easeOutQuad: [0.25, 0.46, 0.45, 0.94], easeOutCubic: [0.215, 0.61, 0.355, 1],
    easeOutQuart: [0.165, 0.84, 0.44, 1], easeOutQuint: [0.23, 1, 0.32, 1], easeOutExpo: [0.19, 1, 0.22, 1],
    easeOutCirc: [0.075, 0.82, 0.165, 1], easeOutBack: [0.175, 0.885, 0.32, 1.275],
    easeInOut: [0.42, 0, 0.58, 1], easeInOutSine: [0.445, 0.05, 0.55, 0.95],
    easeInOutQuad: [0.455, 0.03, 0.515, 0.955], easeInOutCubic: [0.645, 0.045, 0.355, 1],
    easeInOutQuart: [0.77, 0, 0.175, 1], easeInOutQuint: [0.86, 0, 0.07, 1], easeInOutExpo: [1, 0, 0, 1],
    easeInOutCirc: [0.785, 0.135, 0.15, 0.86], easeInOutBack: [0.68, -0.55, 0.265, 1.55],
    fastOutSlowIn: [0.4, 0, 0.2, 1], slowMiddle: [0.15, 0.85, 0.85, 0.15],
    fastLinearToSlowEaseIn: [0.18, 1, 0.04, 1], linearToEaseOut: [0.35, 0.91, 0.33, 0.97],
    easeInToLinear: [0.67, 0.03, 0.65, 0.09]
  };
  function cubic(x1, y1, x2, y2, t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    var f = function (a, b, u) { return 3 * a * u * (1 - u) * (1 - u) + 3 * b * u * u * (1 - u) + u * u * u; };
    var u = t;
    for (var i = 0; i < 5; i++) {
      var d = 3 * x1 * (1 - u) * (1 - u) + 6 * (x2 - x1) * u * (1 - u) + 3 * (1 - x2) * u * u;
      if (Math.abs(d) < 0.000001) break;
      u -= (f(x1, x2, u) - t) / d;
    }
    return f(y1, y2, u);
  }
  var P = 0.4;
  function bounce(t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
  }
  function twoPiece(a1, b1, m, a2, b2, t) {
    if (t < m[0]) {
      return cubic(a1[0] / m[0], a1[1] / m[1], b1[0] / m[0], b1[1] / m[1], t / m[0]) * m[1];
    }
    var w = 1 - m[0], h = 1 - m[1];
    return cubic((a2[0] - m[0]) / w, (a2[1] - m[1]) / h, (b2[0] - m[0]) / w, (b2[1] - m[1]) / h,
                 (t - m[0]) / w) * h + m[1];
  }
  var sinP = function (u) { return Math.sin((u - P / 4) * 2 * Math.PI / P); };
  var formula = {
    linear: function (t) { return t; },
    decelerate: function (t) { return 1 - (1 - t) * (1 - t); },
    elasticIn: function (t) { if (t === 0 || t === 1) return t; var u = t - 1; return -Math.pow(2, 10 * u) * sinP(u); },
    elasticOut: function (t) { if (t === 0 || t === 1) return t; return Math.pow(2, -10 * t) * sinP(t) + 1; },
    elasticInOut: function (t) {
      if (t === 0 || t === 1) return t;
      var u = 2 * t - 1;
      return u < 0 ? -0.5 * Math.pow(2, 10 * u) * sinP(u) : Math.pow(2, -10 * u) * sinP(u) * 0.5 + 1;
    },
    bounceOut: bounce,
    bounceIn: function (t) { return 1 - bounce(1 - t); },
    bounceInOut: function (t) { return t < 0.5 ? (1 - bounce(1 - 2 * t)) * 0.5 : bounce(2 * t - 1) * 0.5 + 0.5; },
    fastEaseInToSlowEaseOut: function (t) {
      return twoPiece([0.056, 0.024], [0.108, 0.3085], [0.198, 0.541], [0.3655, 1.0], [0.5465, 0.989], t);
    },
    easeInOutCubicEmphasized: function (t) {
      return twoPiece([0.05, 0], [0.133333, 0.06], [0.166666, 0.4], [0.208333, 0.82], [0.25, 1], t);
    }
  };
  function curve(name) {
    if (formula[name]) return formula[name];
    var c = bez[name] || bez.easeOut;
    return function (t) { return cubic(c[0], c[1], c[2], c[3], t); };
  }
  function equal(a, b) {
    if (a === b) return true;
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }
  function resample(list, n) {
    if (n <= 0) return [];
    var out = [], j;
    if (!list.length) { for (j = 0; j < n; j++) out.push(0); return out; }
    if (list.length === 1 || n === 1) { for (j = 0; j < n; j++) out.push(list[0]); return out; }
    for (j = 0; j < n; j++) {
      var pos = j / (n - 1) * (list.length - 1), i = Math.floor(pos), f = pos - i;
      out.push(i + 1 < list.length ? list[i] + (list[i + 1] - list[i]) * f : list[i]);
    }
    return out;
  }
  function mix(from, to, t) {
    if (Array.isArray(to)) {
      var src = Array.isArray(from) ? from : [];
      if (src.length && src.length !== to.length) src = resample(src, to.length);
      return to.map(function (v, i) {
        var a = src[i];
        return a === undefined ? v : v === undefined ? a : a + (v - a) * t;
      });
    }
    if (typeof to === 'number') return typeof from === 'number' ? from + (to - from) * t : to;
    return to;
  }
  var live = {}, shown = {}, frame = null;
  function show(id, v, onFrame) { shown[id] = v; if (onFrame) onFrame(v); }
  function step(now) {
    frame = null;
    Object.keys(live).forEach(function (id) {
      var tw = live[id];
      var p = tw.dur <= 0 ? 1 : Math.min(1, (now - tw.start) / tw.dur);
      show(id, mix(tw.from, tw.to, tw.curve(p)), tw.onFrame);
      if (p >= 1) { delete live[id]; if (tw.onDone) tw.onDone(); }
    });
    if (Object.keys(live).length) request();
  }
  function request() {
    if (frame !== null) return;
    // Hidden pages still finish their tweens.
    if (document.hidden || typeof requestAnimationFrame !== 'function')
      frame = setTimeout(function () { step(performance.now()); }, 16);
    else frame = requestAnimationFrame(step);
  }
  window.__tovikTween = function (id, to, opts) {
    opts = opts || {};
    var tw = live[id];
    if (tw && equal(tw.to, to)) { tw.onFrame = opts.onFrame; return; }
    var from = id in shown ? shown[id] : opts.from !== undefined ? opts.from : to;
    if (equal(from, to) && !tw) { show(id, to, opts.onFrame); return; }
    var reduced = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    var dur = reduced ? 0 : (opts.dur === undefined ? 400 : opts.dur);
    if (dur <= 0) { delete live[id]; show(id, to, opts.onFrame); return; }
    live[id] = { from: from, to: to, start: performance.now(), dur: dur, curve: curve(opts.curve),
                 onFrame: opts.onFrame, onDone: opts.onDone };
    request();
  };
})();
