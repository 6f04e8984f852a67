// Identical reads in flight at the same time share one request; each caller gets its own
// copy of the answer, which a response can give only once.
var _hfly = {};
function _hget(u, o) {
  var k = u + '\u0000' + JSON.stringify(o.headers);
  if (!_hfly[k]) {
    _hfly[k] = fetch(u, o).then(function (r) {
      return r.text().then(function (t) { return { status: r.status, t: t }; });
    });
    var done = function () { delete _hfly[k]; };
    _hfly[k].then(done, done);
  }
  return _hfly[k].then(function (a) {
    return { status: a.status, text: function () { return Promise.resolve(a.t); },
      json: function () { return Promise.resolve(a.t).then(JSON.parse); } };
  });
}
