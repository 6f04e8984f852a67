const R$store = {
  d: { /*defaults*/ },
  k: { /*keys*/ },
  _names: [ /*names*/ ],
  _reg: function () {
    try {
      var list = JSON.parse(localStorage.getItem('#tovik/storageKeys'));
      return Array.isArray(list) ? list : [];
    } catch (e) { return []; }
  },
  _declare: function () {
    var list = R$store._reg(), changed = false;
    R$store._names.forEach(function (n) {
      if (list.indexOf(n) < 0) { list.push(n); changed = true; }
    });
    if (!changed) return;
    try { localStorage.setItem('#tovik/storageKeys', JSON.stringify(list)); } catch (e) {}
  },
  clear: function (key) {
    if (Object.prototype.hasOwnProperty.call(R$store.k, key)) state[R$store.k[key]] = R$store.d[key];
    try { localStorage.removeItem(key); } catch (e) {}
    return null;
  },
  reset: function () {
    var keys = R$store._reg();
    R$store._names.forEach(function (n) { if (keys.indexOf(n) < 0) keys.push(n); });
    keys.forEach(function (n) { R$store.clear(n); });
    return keys.length;
  },
};
R$store._declare();
