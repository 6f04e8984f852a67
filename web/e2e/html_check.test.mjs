// Runs the Nu HTML Checker over every compiled fixture page. Whatever it reports must be on the
// allow-list below, each entry with the reason it is accepted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const allowed = [
  {
    // A page compiled without a locale has no language to declare; pages of a site with
    // locales get "lang" from the site's current or default locale.
    message: /^Consider adding a “lang” attribute to the “html” start tag/,
    type: 'info',
  },
  {
    // The checker's CSS grammar predates registered custom properties, which keep the style
    // variables of live pages from inheriting.
    message: /^CSS: Unrecognized at-rule “@property”/,
    type: 'error',
  },
  {
    // Nor does it know container queries, by which a layout builder's children follow its width.
    message: /^CSS: Unrecognized at-rule “@container”/,
    type: 'error',
  },
  {
    message: /^CSS: “container-type”: Property “container-type” doesn't exist\./,
    type: 'error',
  },
];

const require = createRequire(import.meta.url);
const vnuJar = require('vnu-jar');

test('every compiled page passes the Nu HTML Checker', () => {
  // Pages in folders too: the runtime members and the served site's addresses.
  const pages = readdirSync(pagesDir, { recursive: true })
    .filter((file) => file.endsWith('.html'))
    .map((file) => path.join(pagesDir, file));
  assert.ok(pages.length >= 3, `pages: ${pages.join(', ')}`);
  const run = spawnSync('java', ['-jar', vnuJar, '--format', 'json', '--exit-zero-always', ...pages], {
    encoding: 'utf8',
  });
  assert.equal(run.status, 0, run.stderr + run.stdout);
  // The checker writes its report to the error stream.
  const report = JSON.parse(run.stderr || run.stdout);
  const unexpected = report.messages.filter(
    (entry) => !allowed.some((rule) => rule.type === entry.type && rule.message.test(entry.message)),
  );
  const described = unexpected.map(
    (entry) => `${path.relative(pagesDir, new URL(entry.url ?? 'file:///').pathname)}:${entry.lastLine ?? '?'}: ${entry.type}: ${entry.message}`,
  );
  assert.deepEqual(described, []);
});
