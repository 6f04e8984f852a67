#!/usr/bin/env python3
"""Brings assets/doc_l10n/ru.json up to the shipped builders' documentation.

Reads every "Doc text" paragraph of assets/metadata/*.tovik, notes where each stands
("Builder" or "Builder.param"), keeps the Russian already written for a paragraph and adds the
new ones with "ru": null, so that a translator fills in exactly what is missing. Paragraphs no
descriptor holds any longer are dropped.
    scripts/doc_l10n_extract.py [--missing]   (--missing: print the untranslated paragraphs)
"""
import json
import os
import re
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
metadata = os.path.join(root, "assets", "metadata")
target = os.path.join(root, "assets", "doc_l10n", "ru.json")

builder_line = re.compile(r'^(\w+) "([^"]+)"')
param_line = re.compile(r'^\s+Param "([^"]+)"')
doc_line = re.compile(r'^\s+Doc text: (".*")\s*$')


def paragraphs():
    found = {}
    order = []
    for name in sorted(os.listdir(metadata)):
        if not name.endswith(".tovik"):
            continue
        owner = param = None
        for line in open(os.path.join(metadata, name), encoding="utf-8"):
            if m := builder_line.match(line):
                owner, param = m.group(2), None
            elif m := param_line.match(line):
                param = m.group(1)
            elif m := doc_line.match(line):
                text = json.loads(m.group(1)).strip()
                where = owner if param is None else f"{owner}.{param}"
                if text not in found:
                    found[text] = []
                    order.append(text)
                if where not in found[text]:
                    found[text].append(where)
    return order, found


def main():
    order, found = paragraphs()
    known = {}
    if os.path.exists(target):
        for entry in json.load(open(target, encoding="utf-8")).get("entries", []):
            known[entry["en"]] = entry.get("ru")
    entries = [{"en": text, "ru": known.get(text), "where": found[text]} for text in order]
    if "--missing" in sys.argv:
        for entry in entries:
            if not entry["ru"]:
                print(json.dumps(entry["en"], ensure_ascii=False))
        return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w", encoding="utf-8") as out:
        json.dump({"entries": entries}, out, ensure_ascii=False, indent=1)
        out.write("\n")
    missing = sum(1 for entry in entries if not entry["ru"])
    print(f"{len(entries)} paragraphs, {missing} without Russian")


main()
