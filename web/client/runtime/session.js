// A sign-in session against an HTTP back end. Bearer mode keeps the token pair in local storage
// under "_sess:<key>"; cookie mode leaves the pair to the browser and keeps nothing.
// "cookie" and "bearer" blocks hold what only that transport runs; a page whose sessions all use
// one transport carries only its blocks, a page with both gets them behind a test of the mode.
function _rsess(cfg) {
//+mixed
  var cookie = cfg.transport === 'cookie';
//-mixed
  var s = { status: 'checking', user: null, error: null, accessToken: null, csrfToken: null, pending: false, onChange: null };
  var busy = 0;
  function identityChanged() { try { cfg.purge(); } catch (e) {} }
  function tell() { if (typeof s.onChange === 'function') s.onChange(); }
  // A counter, not a flag: two quick presses keep pending on until the last answer.
  function act(run) {
    busy++; s.pending = true; tell();
    return Promise.resolve().then(run).finally(function () { busy--; s.pending = busy > 0; tell(); });
  }
//+bearer-defs
  var P = '_sess:' + cfg.key, timer = null, inFlight = null;
  function get(k) { try { return localStorage.getItem(P + k); } catch (e) { return null; } }
  function put(k, v) { try { localStorage.setItem(P + k, v); } catch (e) {} }
  function del(k) { try { localStorage.removeItem(P + k); } catch (e) {} }
  function pair() { var a = get(':a'), r = get(':r'); return a && r ? { a: a, r: r } : null; }
  function drop() { del(':a'); del(':r'); del(':e'); del(':u'); }
  function expiry() { var e = parseInt(get(':e'), 10); return isNaN(e) ? null : e; }
  function savedUser() { try { var u = get(':u'); return u == null ? null : JSON.parse(u); } catch (e) { return null; } }
//-bearer-defs
//+cookie-defs
  function csrf() {
    try {
      var found = 0, value = null;
      document.cookie.split(';').forEach(function (c) {
        var i = c.indexOf('='), name = (i < 0 ? c : c.slice(0, i)).trim();
        if (name === cfg.csrfCookie) { found++; value = i < 0 ? '' : decodeURIComponent(c.slice(i + 1).trim()); }
      });
      return found === 1 ? value : null;
    } catch (e) { return null; }
  }
//-cookie-defs
  function to(status, auth) {
//+route
    var before = s.status;
//-route
    s.status = status;
//+bearer
    s.accessToken = get(':a');
    if (status === 'signedIn') schedule(); else cancel();
//-bearer
//+cookie
    s.csrfToken = csrf();
//-cookie
    tell();
//+route
    var nothingLeft = auth !== undefined && !auth;
//+bearer
    if (auth === undefined) nothingLeft = !pair();
//-bearer
    if (status === 'signedOut' && before !== 'signedOut' && cfg.signedOutRoute && nothingLeft) {
      var target = (window.TOVIK_PREFIX || '') + cfg.signedOutRoute;
      // Already there: going again would reload the page for ever.
      if (location.pathname !== target) location.href = target;
    }
//-route
  }
  function send(path, method, json, bearer) {
    var headers = {}, options = { method: method || 'GET', headers: headers, credentials: 'same-origin' };
    if (json != null) { headers['Content-Type'] = 'application/json'; options.body = JSON.stringify(json); }
//+bearer
    if (bearer) headers.Authorization = 'Bearer ' + bearer;
//-bearer
//+cookie
    options.credentials = 'include';
//-cookie
    return fetch(cfg.baseUrl + path, options).then(function (r) {
      return r.text().catch(function () { return ''; }).then(function (t) {
        var b = null;
        try { b = JSON.parse(t); } catch (e) {}
        return { status: r.status, body: b && typeof b === 'object' ? b : {} };
      });
    }, function () { return { status: 0, body: {} }; });
  }
//+bearer-defs
  function take(body, fallbackRefresh) {
    if (!body) return false;
    var a = body[cfg.accessField], r = cfg.refreshRotates ? body[cfg.refreshField] : fallbackRefresh || body[cfg.refreshField];
    if (typeof a !== 'string' || typeof r !== 'string') return false;
    put(':a', a); put(':r', r);
    var lifetime = body[cfg.expiresField];
    // A kept old expiry would describe a token that no longer exists and cause refresh loops.
    if (typeof lifetime === 'number') put(':e', String(Date.now() + lifetime * 1000)); else del(':e');
    var user = s.user != null ? s.user : savedUser();
    if (user != null) put(':u', JSON.stringify(user));
    return true;
  }
  function cancel() { if (timer) { clearTimeout(timer); timer = null; } }
  function schedule() {
    cancel();
    var e = expiry();
    if (e == null) return;
    var wait = Math.max(0, e - Date.now() - 30000);
    // Browser timers fire at once above 2^31 - 1 ms.
    if (wait > 2147483000) { timer = setTimeout(schedule, 2147483000); return; }
    timer = setTimeout(function () {
      timer = null;
      // Another tab refreshed since this timer was set: wait for the new expiry instead.
      var now = expiry();
      if (now != null && now - Date.now() > 30000) { schedule(); return; }
      refresh().then(function (ok) { if (ok) { s.error = null; to('signedIn'); } });
    }, wait);
  }
  function settled(v) { return new Promise(function (done) { setTimeout(function () { done(v); }, 150); }); }
  function refresh() {
    if (inFlight) return inFlight;
    var seen = pair();
    if (!seen) return Promise.resolve(false);
    var run = function () {
      var p = pair();
      if (!p) return false;
      // Another tab rotated the pair while this one waited for the lock.
      if (p.r !== seen.r) return true;
      var body = {};
      body[cfg.refreshField] = p.r;
      return send(cfg.refreshPath, 'POST', body).then(function (res) {
        // Other tabs see local storage a moment late: hold the lock until they can read the new pair.
        if (res.status === 200 && take(res.body, p.r)) return settled(true);
        var now = pair();
        // Rejected because another tab rotated the pair just before: that pair is good.
        if (res.status === 401 && now && now.r !== p.r) return true;
        s.user = null;
        if (res.status === 401) { drop(); identityChanged(); s.error = 'refreshRejected'; }
        else s.error = res.status === 403 ? 'accountBlocked' : 'refreshUnavailable';
        to('signedOut');
        return false;
      });
    };
    var locked = navigator.locks && navigator.locks.request ? navigator.locks.request('_rsess:' + cfg.key, run)
                                                            : Promise.resolve().then(run);
    inFlight = locked.then(function (v) { inFlight = null; return !!v; }, function () { inFlight = null; return false; });
    return inFlight;
  }
//-bearer-defs
  function call(path, method, json) {
//+cookie
    return send(path, method, json);
//-cookie
//+bearer
    var p = pair();
    return send(path, method, json, p && p.a).then(function (res) {
      return res.status !== 401 ? res : refresh().then(function (ok) {
        var q = pair();
        return ok ? send(path, method, json, q && q.a) : res;
      });
    });
//-bearer
  }
  function loadUser() {
    return call(cfg.mePath, 'GET').then(function (res) {
      if (res.status !== 200) {
        s.user = null;
//+cookie
        to('signedOut', res.status !== 401);
//-cookie
//+bearer
        to('signedOut');
//-bearer
        return false;
      }
      s.user = res.body; s.error = null;
//+bearer
      put(':u', JSON.stringify(res.body));
//-bearer
      to('signedIn');
      return true;
    });
  }
  s.start = function () {
    return act(function () {
//+cookie
      to('checking'); return loadUser();
//-cookie
//+bearer
      if (!pair()) { to('signedOut'); return false; }
      to('checking');
      var e = expiry();
      if (e != null && e - Date.now() > 30000) { s.user = savedUser(); to('signedIn'); return true; }
      if (e != null) return refresh().then(function (ok) { if (ok) { s.user = savedUser(); to('signedIn'); } return ok; });
      return loadUser();
//-bearer
    });
  };
//+signIn
  s.signIn = function (credentials) {
    return act(function () {
      return send(cfg.loginPath, 'POST', credentials || {}).then(function (res) {
        if (res.status !== 200) {
          s.error = res.status === 401 ? 'badCredentials' : 'signInFailed';
          to('signedOut', false);
          return false;
        }
        identityChanged();
//+bearer
        if (!take(res.body)) { s.error = 'malformedTokens'; to('signedOut'); return false; }
//-bearer
        s.error = null;
        return loadUser();
      });
    });
  };
//-signIn
//+signOut
  s.signOut = function () {
    return act(function () {
      var told = Promise.resolve();
//+cookie
      if (cfg.logoutPath) told = send(cfg.logoutPath, 'POST');
//-cookie
//+bearer
      var p = pair();
      if (cfg.logoutPath && p) told = send(cfg.logoutPath, 'POST', null, p.a);
//-bearer
      return told.then(function () {
//+bearer
        drop();
//-bearer
        identityChanged();
        s.user = null; s.error = null;
        to('signedOut', false);
        return true;
      });
    });
  };
//-signOut
//+accept
  s.accept = function (body) {
//+cookie
    return false;
//-cookie
//+bearer
    if (!take(body)) return false;
    s.error = null;
    to('signedIn');
    return true;
//-bearer
  };
//-accept
//+call
  s.call = function (path, method, json) { return act(function () { return call(path, method, json); }); };
//-call
//+refresh
  // Asks the back end again who is signed in; the pair rotates only on a 401 inside call.
  s.refresh = function () { return act(loadUser); };
//-refresh
  return s;
}
