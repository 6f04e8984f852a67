const R$theme = (function () {
  var listeners = [], simulated = null;
  var root = document.documentElement;
  var stored = function () { try { return localStorage.getItem('tovik-theme'); } catch (e) { return null; } };
  var dark = function () { try { return window.matchMedia('(prefers-color-scheme: dark)'); } catch (e) { return null; } };
  var api = {
    eff: function () {
      try {
        if (root.dataset.theme) return root.dataset.theme;
        var q = dark();
        return q && q.matches ? 'dark' : 'light';
      } catch (e) { return 'light'; }
    },
    _tell: function () { var v = api.eff(); listeners.forEach(function (f) { f(v); }); },
    apply: function () {
      var choice = stored() || simulated;
      if (choice) root.dataset.theme = choice; else delete root.dataset.theme;
      api._tell();
    },
    set: function (v) {
      try {
        if (v === 'system') localStorage.removeItem('tovik-theme'); else localStorage.setItem('tovik-theme', v);
      } catch (e) {}
      api.apply();
    },
    // A toolbar's simulated system scheme: shown live over a stored choice, never stored.
    simulate: function (v, live) {
      simulated = v === 'dark' || v === 'light' ? v : null;
      if (live && simulated) {
        root.dataset.theme = simulated;
        api._tell();
      } else {
        api.apply();
      }
    },
    toggle: function () { api.set(api.eff() === 'dark' ? 'light' : 'dark'); },
    on: function (f) {
      listeners.push(f);
      var q = dark();
      var changed = function () { if (!root.dataset.theme) f(api.eff()); };
      try { if (q) q.addEventListener('change', changed); } catch (e) {}
    },
  };
  return api;
})();
window.R$theme = R$theme;
