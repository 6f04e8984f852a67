// Every script of every compiled page, as it stands in the page, parses as a classic script;
// the page's own script creates no globals but the ones the page runtime publishes; the
// runtime's helpers agree with the document language's own functions on one table of inputs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import * as acorn from 'acorn';
import { pageScripts } from './page_scripts.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const allowedGlobals = new Set(['R$theme', '__tovikTween', 'R$svg', 'R$act', 'R$form', '__tovikState', '__tovikVars',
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

const htmlIn = (folder) => readdirSync(folder).filter((file) => file.endsWith('.html'))
  .map((file) => path.join(folder, file));
const pages = htmlIn(pagesDir);
const memberPages = htmlIn(path.join(pagesDir, 'members'));

// The page's own script: the last classic script of its body.
function clientScript(file) {
  const classic = pageScripts(readFileSync(file, 'utf8')).filter((script) => script.kind === 'classic');
  return classic.length ? classic[classic.length - 1].text : '';
}

test('there are pages and runtime members to check', () => {
  assert.ok(pages.some((file) => file.endsWith('counter_page.html')), pages.join(', '));
  assert.ok(memberPages.some((file) => file.endsWith('piece_url_guard.html')), memberPages.join(', '));
  assert.ok(memberPages.some((file) => file.endsWith('member_slugify.html')), memberPages.join(', '));
});

test('every script in every page parses as the browser will read it', () => {
  const failures = [];
  for (const file of [...pages, ...memberPages]) {
    for (const script of pageScripts(readFileSync(file, 'utf8'))) {
      try {
        if (script.kind === 'json') JSON.parse(script.text);
        else acorn.parse(script.text, { ecmaVersion: 2022, sourceType: 'script' });
      } catch (error) {
        failures.push(`${path.relative(pagesDir, file)}: ${script.kind} script: ${error.message}`);
      }
    }
  }
  assert.deepEqual(failures, []);
});

for (const file of pages.filter((page) => clientScript(page))) {
  test(`${path.basename(file)} runs as a classic script whose only globals are the published ones`, () => {
    const source = clientScript(file);
    const sandbox = { document: inert(), localStorage: inert(), sessionStorage: inert(), history: inert(),
      matchMedia: () => ({ matches: false, addEventListener() {} }), requestAnimationFrame: () => 0,
      setTimeout: () => 0, setInterval: () => 0, clearInterval: () => {}, clearTimeout: () => {}, console,
      CustomEvent: function () {}, fetch: inert(), navigator: inert(), location: inert(),
      addEventListener: () => {} };
    sandbox.window = sandbox;
    const context = vm.createContext(sandbox);
    const before = new Set(Object.keys(context));
    vm.runInContext(source, context);
    const created = Object.keys(context).filter((key) => !before.has(key) && !allowedGlobals.has(key));
    assert.deepEqual(created, []);
  });
}

test('the counter page carries only the helpers it uses', () => {
  const source = clientScript(path.join(pagesDir, 'counter_page.html'));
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

// Site paths handed to the navigator stay on the site, however their slashes are written.
test('the navigator keeps site paths on the site', () => {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const nav = readFileSync(path.join(here, '..', 'client', 'runtime', 'nav.js'), 'utf8');
  const cases = [
    ['about', '/about'],
    ['/about?x=1', '/about?x=1'],
    ['\\evil.example/x', '/evil.example/x'],
    ['\\\\evil.example/x', '/evil.example/x'],
    ['/\\evil.example/x', '/evil.example/x'],
    ['\\/evil.example', '/evil.example'],
    ['/\t/evil.example', '/evil.example'],
    ['page?next=https://evil.example/', '/page?next=https://evil.example/'],
  ];
  for (const prefix of ['', '/de']) {
    for (const [asked, expected] of cases) {
      const location = { href: '' };
      const opened = [];
      const window = { location, open: (url) => { opened.push(url); return {}; }, TOVIK_PREFIX: prefix };
      const context = vm.createContext({ window, document: { addEventListener() {} }, history: {} });
      vm.runInContext(`${nav}\nthis.R$nav = R$nav;`, context);
      context.R$nav.show(asked);
      assert.deepEqual({ href: location.href, opened }, { href: prefix + expected, opened: [] }, asked);
    }
  }
  // The file helper's links follow the same rule.
  const file = readFileSync(path.join(here, '..', 'client', 'runtime', 'file.js'), 'utf8');
  const links = [];
  const fileDocument = {
    createElement: () => ({ click() { links.push(this.href); }, remove() {} }),
    body: { appendChild() {} },
  };
  const fileContext = vm.createContext({ document: fileDocument, window: {} });
  vm.runInContext(`${file}\nthis.R$file = R$file;`, fileContext);
  for (const [asked] of cases) fileContext.R$file.open(asked);
  fileContext.R$file.save('https://example.org/f.pdf');
  assert.deepEqual(links, [...cases.map(([, expected]) => expected), 'https://example.org/f.pdf']);

  const location = { href: '' };
  const opened = [];
  const window = { location, open: (url) => { opened.push(url); return {}; } };
  const context = vm.createContext({ window, document: { addEventListener() {} }, history: {} });
  vm.runInContext(`${nav}\nthis.R$nav = R$nav;`, context);
  context.R$nav.show('https://example.org/a');
  context.R$nav.show('//example.org/b');
  assert.deepEqual(opened, ['https://example.org/a', '//example.org/b']);
});
