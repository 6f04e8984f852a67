// Runs a table of regular-expression cases through the JavaScript engine and prints the
// results as JSON, in the same shape the C++ test builds from JsRegex.
'use strict';
const fs = require('fs');

const rows = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));

// Strings holding an unpaired surrogate travel as their UTF-16 units.
function text(s) {
  if (s === undefined) return null;
  // Without String#isWellFormed, which older node lacks.
  const wellFormed = !/\p{Surrogate}/u.test(s);
  return wellFormed ? s : { units: Array.from({ length: s.length }, (_, i) => s.charCodeAt(i)) };
}


function match(m) {
  if (m === null) return null;
  const groups = [];
  for (let i = 0; i < m.length; i++) {
    groups.push(m[i] === undefined ? null : { start: m.indices[i][0], end: m.indices[i][1], text: text(m[i]) });
  }
  const named = {};
  if (m.groups) for (const name of Object.keys(m.groups)) named[name] = text(m.groups[name]);
  return { index: m.index, groups, named };
}

function withFlag(flags, flag) {
  return flags.includes(flag) ? flags : flags + flag;
}

function run(row) {
  const flags = row.flags ?? '';
  let re;
  try {
    re = new RegExp(row.pattern, flags);
  } catch (e) {
    if (!(e instanceof SyntaxError)) throw e;
    return { error: true };
  }
  const subject = row.subject ?? '';
  switch (row.op) {
    case 'compile':
      return { ok: true };
    case 'test':
      return { ok: re.test(subject) };
    case 'exec': {
      // exec honours lastIndex only with g or y; a start position needs one of them.
      const exec = new RegExp(row.pattern, withFlag(re.sticky ? flags : withFlag(flags, 'g'), 'd'));
      exec.lastIndex = row.start ?? 0;
      return { ok: match(exec.exec(subject)) };
    }
    case 'matchAll':
      return { ok: [...subject.matchAll(new RegExp(row.pattern, withFlag(withFlag(flags, 'g'), 'd')))].map(match) };
    case 'replace':
      return { ok: text(subject.replace(re, row.replacement)) };
    case 'split':
      return { ok: subject.split(re, row.limit).map(text) };
    default:
      throw new Error('unknown op ' + row.op);
  }
}

process.stdout.write(JSON.stringify(rows.map(run)));
