#!/usr/bin/env python3
"""Checks translation files: every message has a finished, non-empty translation that keeps the
source's placeholders (%1, %2, %n). Prints each fault with its context and source text; exits 1
when there is any."""
import re
import sys
import xml.etree.ElementTree as ElementTree

PLACEHOLDER = re.compile(r'%(?:\d+|n|L\d+)')


def faults(path):
    root = ElementTree.parse(path).getroot()
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            translation = message.find('translation')
            where = f'{path}: [{name}] {source!r}'
            if translation is None:
                yield f'{where}: no translation'
                continue
            kind = translation.get('type')
            if kind in ('unfinished', 'vanished', 'obsolete'):
                yield f'{where}: {kind}'
                continue
            forms = [form.text or '' for form in translation.iter('numerusform')] or [translation.text or '']
            for form in forms:
                if not form.strip():
                    yield f'{where}: empty'
                elif sorted(set(PLACEHOLDER.findall(form))) != sorted(set(PLACEHOLDER.findall(source))):
                    yield f'{where}: placeholders differ in {form!r}'


def main(paths):
    total = 0
    for path in paths:
        found = list(faults(path))
        for fault in found[:50]:
            print(fault)
        if len(found) > 50:
            print(f'{path}: … and {len(found) - 50} more')
        print(f'{path}: {len(found)} to do')
        total += len(found)
    return 1 if total else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
