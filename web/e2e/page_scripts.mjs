// The script elements of a page as the HTML tokenizer finds them: a script's text runs to the
// first "</script" followed by a space, "/" or ">". A page writer that leaves "<!--" in a script
// would make the browser read further; the browser checks catch that case on the real DOM.
export function pageScripts(html) {
  const found = [];
  const pattern = /<script(\s[^>]*)?>([\s\S]*?)<\/script[\s/>]/gi;
  for (const match of html.matchAll(pattern)) {
    const type = /\btype\s*=\s*"([^"]*)"/i.exec(match[1] ?? '')?.[1]?.toLowerCase() ?? '';
    const kind = type === '' || type === 'text/javascript' ? 'classic'
      : type === 'application/json' || type === 'application/ld+json' ? 'json' : 'other';
    found.push({ kind, text: match[2] });
  }
  return found;
}
