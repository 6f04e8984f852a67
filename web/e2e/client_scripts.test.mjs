// Every generated client script parses as a classic script and creates no globals but the
// ones the page runtime publishes; the runtime's helpers agree with the document language's
// own functions on one table of inputs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import * as acorn from 'acorn';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const allowedGlobals = new Set(['R$theme', '__tovikTween', 'R$svg', 'R$act', '__tovikState', '__tovikVars',
  '__tovikLayoutLoop']);

// An object that answers every property with itself and every call with itself, standing in
// for the document model while a script runs in node.
function inert() {
  const target = function () {};
  const proxy = new Proxy(target, {
    get: (_, key) => (key === Symbol.toPrimitive ? () => '' : key === 'length' ? 0 : proxy),
    apply: () => proxy,
    construct: () => proxy,
    set: () => true,
    has: () => false,
  });
  return proxy;
}

const scripts = readdirSync(pagesDir).filter((file) => file.endsWith('.client.js'));

test('there are client scripts to check', () => {
  assert.ok(scripts.includes('counter_page.client.js'), scripts.join(', '));
});

for (const file of scripts) {
  test(`${file} is a classic script whose only globals are the published ones`, () => {
    const source = readFileSync(path.join(pagesDir, file), 'utf8');
    acorn.parse(source, { ecmaVersion: 2022, sourceType: 'script' });
    const sandbox = { document: inert(), localStorage: inert(), sessionStorage: inert(), history: inert(),
      matchMedia: () => ({ matches: false, addEventListener() {} }), requestAnimationFrame: () => 0,
      setTimeout: () => 0, setInterval: () => 0, clearInterval: () => {}, console, CustomEvent: function () {} };
    sandbox.window = sandbox;
    const context = vm.createContext(sandbox);
    const before = new Set(Object.keys(context));
    vm.runInContext(source, context);
    const created = Object.keys(context).filter((key) => !before.has(key) && !allowedGlobals.has(key));
    assert.deepEqual(created, []);
  });
}

test('the counter page carries only the helpers it uses', () => {
  const source = readFileSync(path.join(pagesDir, 'counter_page.client.js'), 'utf8');
  for (const unused of ['const R$ =', 'R$theme', 'R$nav', '_rstoreGet', '_rurl', 'R$col']) {
    assert.ok(!source.includes(unused), `${unused} is not needed by the counter`);
  }
});

test('the runtime helpers agree with the document language', () => {
  const runtime = readFileSync(path.join(pagesDir, 'runtime', 'runtime.js'), 'utf8');
  const cases = JSON.parse(readFileSync(path.join(pagesDir, 'runtime', 'cases.json'), 'utf8'));
  const context = vm.createContext({ document: { getElementById: () => null }, console });
  vm.runInContext(`${runtime}\nthis.R$ = R$; this._rurl = _rurl; this.R$formRules = R$formRules;`, context);
  const failures = [];
  for (const row of cases) {
    const args = [...row.args];
    if (Object.keys(row.named).length) args.push(row.named);
    const fn = row.fn === '_rurl' ? context._rurl
      : row.fn.startsWith('form:') ? context.R$formRules[row.fn.slice(5)] : context.R$[row.fn];
    const actual = fn(...args);
    const same = typeof actual === 'number' && typeof row.expected === 'number'
      ? Math.abs(actual - row.expected) < 1e-12 : JSON.stringify(actual) === JSON.stringify(row.expected);
    if (!same) failures.push(`${row.fn}(${JSON.stringify(args)}): browser ${JSON.stringify(actual)}, `
      + `language ${JSON.stringify(row.expected)}`);
  }
  assert.deepEqual(failures, []);
});
