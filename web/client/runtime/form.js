const R$form = {
  fields: function (form) {
    return Array.prototype.filter.call(form.querySelectorAll('input, select, textarea'), function (el) {
      return el.hasAttribute('name');
    });
  },
  values: function (form) {
    var out = {};
    R$form.fields(form).forEach(function (el) {
      out[el.getAttribute('name')] = el.type === 'checkbox' ? el.checked : el.value;
    });
    return out;
  },
  say: function (input, message) {
    var outer = input.closest('[data-tovik-field]') || input.parentElement;
    if (!outer) return;
    var box = outer.querySelector('[data-tovik-error]');
    if (!box) return;
    box.textContent = message || '';
    box.style.display = message ? 'inline' : 'none';
    var marked = outer.querySelector('[data-tovik-box]') || input;
    marked.classList.toggle('rfield-err', !!message);
  },
  check: function (input, values) {
    var forced = input.getAttribute('data-tovik-forced');
    if (forced) return forced;
    var raw = input.getAttribute('data-tovik-rules');
    if (!raw) return null;
    var rules = JSON.parse(raw);
    var v = input.type === 'checkbox' ? input.checked : input.value;
    for (var i = 0; i < rules.length; i++) {
      var name = String(rules[i][0]);
      var rule = R$formRules[name];
      if (!rule) return 'No such validator: "' + name + '".';
      var message = rule(v, rules[i].slice(1), values);
      if (message) return message;
    }
    return null;
  },
  act: function (element, action) {
    var form = element && element.closest ? element.closest('form') : null;
    if (!form || typeof action !== 'string') return null;
    if (action === 'form:submit') return R$form.submit(form);
    var save = /^form:save:([^:]+):(.+)$/.exec(action);
    var target;
    if (save) {
      target = R$form.fields(form).filter(function (el) { return el.getAttribute('name') === save[1]; })[0];
      if (target) target.value = save[2];
      return null;
    }
    var clear = /^form:clear:([^:]+)$/.exec(action);
    if (clear) {
      target = R$form.fields(form).filter(function (el) { return el.getAttribute('name') === clear[1]; })[0];
      if (target) target.value = '';
    }
    return null;
  },
  auto: function () {
    document.querySelectorAll('form [data-tovik-auto="always"]').forEach(function (input) {
      var form = input.closest('form');
      var run = function () { R$form.say(input, R$form.check(input, R$form.values(form))); };
      run();
      input.addEventListener('input', run);
    });
  },
  submit: function (form) {
    var values = R$form.values(form), failed = false;
    R$form.fields(form).forEach(function (input) {
      var message = R$form.check(input, values);
      if (message) failed = true;
      R$form.say(input, message);
    });
    if (failed) return false;
    // A page variable's state key is its name and its number, so a field named after the
    // variable reaches it when no other variable of the page has that name.
    var keys = Object.keys(state);
    Object.keys(values).forEach(function (name) {
      var own = keys.filter(function (k) { return k === name || k.replace(/_\d+$/, '') === name; });
      if (own.length === 1) state[own[0]] = values[name];
    });
    return true;
  },
};
// Form buttons call it from their onclick attributes, outside the page script's scope.
window.R$form = R$form;
R$form.auto();
