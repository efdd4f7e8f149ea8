#!/usr/bin/python3
"""Writes the game's content files (the layouts and the question bank) into a C++ source as byte
tables, so that the browser build reads them from its own memory: no file system to set up in the
page, no file calls through the page's script.
   embed_content.py CONTENT_DIR OUT.cpp FOLDER..."""

import sys
from pathlib import Path


def main():
    content, out, folders = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
    files = sorted(p for folder in folders for p in (content / folder).rglob('*') if p.is_file())
    lines = ['// Made by platform/web/embed_content.py from the content folder; not to be edited.',
             '#include "platform/web/embedded_content.hpp"', '', 'namespace zarvella {', '',
             'namespace {']
    for i, path in enumerate(files):
        data = path.read_bytes()
        body = ','.join(str(b) for b in data) or '0'
        lines.append(f'constexpr unsigned char kFile{i}[] = {{{body}}};')
    lines += ['}  // namespace', '', 'const EmbeddedFile kEmbeddedContent[] = {']
    for i, path in enumerate(files):
        name = path.relative_to(content).as_posix()
        size = path.stat().st_size
        lines.append(f'  {{"{name}", {{reinterpret_cast<const char*>(kFile{i}), {size}}}}},')
    lines += ['};', f'const size_t kEmbeddedContentCount = {len(files)};', '', '}  // namespace zarvella', '']
    text = '\n'.join(lines)
    if not out.exists() or out.read_text() != text:
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text)


if __name__ == '__main__':
    main()
