#!/usr/bin/python3
"""Puts the browser site together: the compiled code, the page and its service worker, the
manifest and its home-screen icons (drawn by the screen-art tool), the font subset to the game's characters
as WOFF2, and the pictures as lossy WebP. Only what changed since the last run is redone."""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
from pathlib import Path

FONT_DIR = Path('/usr/share/fonts/truetype/dejavu')
# Quality for pictures drawn 1.5 to 2 times up on a phone's screen: sharp, a few KB each.
WEBP_ARGS = ['-quiet', '-q', '82', '-m', '4', '-alpha_q', '90']
# Texts the platform itself draws over the stage, besides the game's content.
PLATFORM_TEXTS = 'SAMPLE ADVERT · phone banner INTERSTITIAL CLOSE ✕ LEADERBOARDS tap to play again'


def newer(target, sources):
    if not target.exists():
        return False
    stamp = target.stat().st_mtime
    return all(Path(s).stat().st_mtime <= stamp for s in sources)


def webp(source, target):
    if newer(target, [source]):
        return
    subprocess.run(['cwebp', *WEBP_ARGS, str(source), '-o', str(target)], check=True)


def pictures(native_assets, out):
    out.mkdir(parents=True, exist_ok=True)
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        for source in sorted(native_assets.glob('*.png')):
            jobs.append(pool.submit(webp, source, out / (source.stem + '.webp')))
        for job in jobs:
            job.result()
    for source in sorted(native_assets.glob('*.wav')):
        target = out / source.name
        if not newer(target, [source]):
            shutil.copy2(source, target)


def characters(content):
    seen = set(chr(c) for c in range(0x20, 0x7f))
    for path in sorted(content.rglob('*')):
        if path.suffix in ('.tsv', '.layout'):
            seen.update(path.read_text(encoding='utf-8'))
    seen.update(PLATFORM_TEXTS)
    return ''.join(sorted(c for c in seen if c >= ' '))


def fonts(content, out, work):
    import logging
    from fontTools import subset
    logging.getLogger('fontTools').setLevel(logging.ERROR)  # tables it drops are no concern
    out.mkdir(parents=True, exist_ok=True)
    work.mkdir(parents=True, exist_ok=True)
    text = characters(content)
    (work / 'characters.txt').write_text(text, encoding='utf-8')
    for face, name in (('DejaVuSans.ttf', 'dejavu-sans'), ('DejaVuSans-Bold.ttf', 'dejavu-sans-bold')):
        target = out / (name + '.woff2')
        sources = [FONT_DIR / face, work / 'characters.txt']
        if target.exists() and (work / (name + '.chars')).exists() and \
                (work / (name + '.chars')).read_text(encoding='utf-8') == text:
            continue
        ttf = work / (name + '.ttf')
        options = subset.Options()
        options.layout_features = ['kern', 'liga']
        options.name_IDs = [1, 2]
        options.hinting = False
        font = subset.load_font(str(sources[0]), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(ttf), options)
        subprocess.run(['woff2_compress', str(ttf)], check=True, stdout=subprocess.DEVNULL)
        shutil.move(str(ttf.with_suffix('.woff2')), target)
        (work / (name + '.chars')).write_text(text, encoding='utf-8')


# Each home-screen icon: its file, size, the art drawn for it and whether it stands on the ground.
HOME_ICONS = [('icon-192.png', 192, 'home_icon_192', False), ('icon-512.png', 512, 'app_icon_512', False),
              ('icon-180.png', 180, 'home_icon_apple', True),
              ('icon-maskable-512.png', 512, 'home_icon_maskable', True)]


def icon_layout(size, art):
    return (f'icon group size={size},{size}\n'
            f'  ground picture size={size},{size} art=home_icon_ground\n'
            f'  emblem picture size={size},{size} art={art}\n')


def icons(native, recipes, out, work):
    """The home-screen icons: the game's car emblem drawn for each size (home_icons.layout), the
    full-bleed ones put on their ground."""
    out.mkdir(parents=True, exist_ok=True)
    tool = native / 'bin' / 'zarvella-art-ui'
    layouts = Path(__file__).resolve().parent / 'icons'
    drawn = work / 'home-icons'
    sources = [tool, recipes / 'palette.json', *layouts.glob('*.layout')]
    if not (drawn.exists() and newer(drawn / 'home_icon_maskable-001.png', sources)):
        subprocess.run([str(tool), 'render', str(layouts), str(recipes), str(drawn)],
                       check=True, stdout=subprocess.DEVNULL)
    for name, size, art, on_ground in HOME_ICONS:
        target = out / name
        if not on_ground:  # the tile as drawn, its corners transparent
            source = drawn / (art + '-001.png')
            if not target.exists() or target.read_bytes() != source.read_bytes():
                shutil.copy2(source, target)
            continue
        layout = work / (name + '.layout')
        text = icon_layout(size, art)
        if target.exists() and layout.exists() and layout.read_text() == text and \
                newer(target, [drawn / (art + '-001.png')]):
            continue
        layout.write_text(text)
        subprocess.run([str(tool), 'compose', str(layout), str(drawn), str(target)],
                       check=True, stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    for flag in ('code', 'pages', 'content', 'native', 'out'):
        parser.add_argument('--' + flag, required=True, type=Path)
    args = parser.parse_args()
    native_assets = args.native / 'assets'
    if not (native_assets / 'car-001.png').exists():
        sys.exit(f'make_site: no drawn pictures in {native_assets}; build the default preset first')
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    work = out.parent / 'site-work'
    for name in ('zarvella.js', 'zarvella.wasm'):
        shutil.copy2(args.code / name, out / name)
    for name in ('index.html', 'page.js', 'manifest.webmanifest'):
        shutil.copy2(args.pages / name, out / name)
    pictures(native_assets, out / 'assets')
    fonts(args.content, out / 'fonts', work)
    icons(args.native, args.content / 'ui_art', out / 'icons', work)

    # The service worker caches every file under a version made of their contents.
    files = sorted(str(p.relative_to(out)) for p in out.rglob('*')
                   if p.is_file() and p.name != 'sw.js')
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode())
        digest.update(hashlib.sha256((out / name).read_bytes()).digest())
    version = digest.hexdigest()[:16]
    worker = (args.pages / 'sw.js').read_text()
    worker = worker.replace('@VERSION@', version).replace('@FILES@', json.dumps(['./'] + files))
    (out / 'sw.js').write_text(worker)
    total = sum((out / name).stat().st_size for name in files)
    print(f'site: {len(files)} files, {total / 1e6:.1f} MB, version {version}')


if __name__ == '__main__':
    main()
