// Answers of HTTP data kept in local storage for a day, keyed by method, address and body.
// A page whose data elements keep no answers only drops them (on a change of who is signed in).
var R$hcache = {
//+store
  key: function (method, url, body) {
    return '_hcache_' + method + ':' + url + (body == null ? '' : '\u0000' + (typeof body === 'string' ? body : JSON.stringify(body)));
  },
//-store
  // Keys named like the storage's own members are hidden here, but none of those has the prefix.
  keys: function () {
    try { return Object.keys(localStorage).filter(function (k) { return k.indexOf('_hcache_') === 0; }); } catch (e) { return []; }
  },
//+store
  fresh: function (e) { return !!e && typeof e.t === 'number' && Date.now() - e.t <= 86400000; },
  get: function (k, url) {
    try {
      var e = JSON.parse(localStorage.getItem(k));
      // A colliding key never hands out another address's answer.
      return e && e.u === url && R$hcache.fresh(e) ? e.b : null;
    } catch (e) { return null; }
  },
  set: function (k, url, body) {
    var text;
    try { text = JSON.stringify({ u: url, b: body, t: Date.now() }); } catch (e) { return false; }
    var put = function () { try { localStorage.setItem(k, text); return true; } catch (e) { return false; } };
    if (put()) return true;
    R$hcache.keys().forEach(function (key) {
      var e = null;
      try { e = JSON.parse(localStorage.getItem(key)); } catch (x) {}
      if (!R$hcache.fresh(e)) { try { localStorage.removeItem(key); } catch (x) {} }
    });
    if (put()) return true;
    R$hcache.drop();
    return put();
  },
//-store
  drop: function () {
    var gone = 0;
    R$hcache.keys().forEach(function (key) { try { localStorage.removeItem(key); gone++; } catch (e) {} });
    return gone;
  }
};
