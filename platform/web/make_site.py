#!/usr/bin/python3
"""Puts the browser site together: the compiled code, the page and its service worker, the
manifest and its home-screen icons (drawn by the screen-art tool), the font subset to the game's
characters as WOFF2, the pictures as lossy WebP and the sounds as Opus and MP3 (the page plays the
first format the browser takes). Only what changed since the last run is redone."""

import argparse
import concurrent.futures
import hashlib
import html
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

FONT_DIR = Path('/usr/share/fonts/truetype/dejavu')
# Quality for pictures drawn 1.5 to 2 times up on a phone's screen: sharp, a few KB each.
WEBP_ARGS = ['-quiet', '-q', '82', '-m', '4', '-alpha_q', '90']
# The sounds are mono: Opus at 56 kbit/s is clear for effects and the music alike; MP3, for a
# browser without Opus, at a variable rate (-V 6, about 60 kbit/s), which gives a sharp start the
# bits it needs: at a constant 64 kbit/s the sticker's overshot to full scale.
SOUND_ENCODERS = {
    '.opus': lambda source, target: ['opusenc', '--quiet', '--bitrate', '56', str(source), str(target)],
    '.mp3': lambda source, target: ['lame', '--quiet', '-m', 'm', '-V', '6', str(source), str(target)],
}
# Sounds longer than this are streamed by the page, the others decoded whole once.
STREAMED_SECONDS = 3
# Pictures up to this size are read for clear margins to cut away.
SMALL_PICTURE_PIXELS = 100_000
# The page's modules that only the tests load (with ?test), never preloaded.
TEST_MODULES = ('probe.js',)
# Texts the platform itself draws over the stage, besides the game's content.
PLATFORM_TEXTS = 'SAMPLE ADVERT · phone banner INTERSTITIAL CLOSE ✕ LEADERBOARDS tap to play again'


def newer(target, sources):
    if not target.exists():
        return False
    stamp = target.stat().st_mtime
    return all(Path(s).stat().st_mtime <= stamp for s in sources)


def webp(source, target, crop, cropped_before):
    if newer(target, [source]) and crop == cropped_before:
        return
    where = ['-crop', *(str(v) for v in crop[:4])] if crop else []
    subprocess.run(['cwebp', *WEBP_ARGS, *where, str(source), '-o', str(target)], check=True)


def png_rows(path):
    """The rows of an 8-bit RGBA PNG, unfiltered; None for any other kind."""
    import struct
    import zlib
    data = path.read_bytes()
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace:
        return None
    raw = zlib.decompress(b''.join(idat))
    stride = width * 4
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                corner = previous[i - 4] if i >= 4 else 0
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def opaque_bounds(path):
    """The box (x, y, width, height, whole width, whole height) around a picture's visible pixels
    where cutting its clear margins away saves a fifth of it or more; None otherwise."""
    shape = png_rows(path)
    if not shape:
        return None
    width, height, rows = shape
    left, top, right, bottom = width, height, -1, -1
    for y, row in enumerate(rows):
        alpha = row[3::4]
        if any(alpha):
            top, bottom = min(top, y), y
            left = min(left, next(i for i, a in enumerate(alpha) if a))
            right = max(right, width - 1 - next(i for i, a in enumerate(reversed(alpha)) if a))
    if bottom < 0:
        return None  # nothing shows; it stays whole and small
    box = (left, top, right - left + 1, bottom - top + 1, width, height)
    return box if box[2] * box[3] <= 0.8 * width * height else None


def picture_crops(native_assets, work):
    """The pictures decoded with their clear margins cut away, each with its box. Only the small
    ones are read (the animations' steps, the buttons), which the page decodes ahead and keeps:
    the marks' pictures are half margin."""
    work.mkdir(parents=True, exist_ok=True)
    known_file = work / 'crops.json'
    known = json.loads(known_file.read_text()) if known_file.exists() else {}
    crops = {}
    for source in sorted(native_assets.glob('*.png')):
        stamp = source.stat().st_mtime_ns
        entry = known.get(source.stem)
        if not entry or entry['stamp'] != stamp:
            with source.open('rb') as f:
                head = f.read(24)
            width, height = int.from_bytes(head[16:20], 'big'), int.from_bytes(head[20:24], 'big')
            box = opaque_bounds(source) if width * height <= SMALL_PICTURE_PIXELS else None
            entry = {'stamp': stamp, 'box': box}
        crops[source.stem] = entry
    known_file.write_text(json.dumps(crops))
    return {name: tuple(e['box']) for name, e in crops.items() if e['box']}, \
        {name: tuple(e['box']) for name, e in known.items() if e.get('box')}


def with_headroom(source, work):
    """The rendered sound 1 dB lower: a lossy encoder's waveform overshoots the original's peaks,
    which are at -1 dBFS, by up to about a decibel, and must not reach full scale."""
    import array
    import wave
    target = work / source.name
    if newer(target, [source]):
        return target
    with wave.open(str(source), 'rb') as wav:
        params = wav.getparams()
        if params.sampwidth != 2:
            sys.exit(f'make_site: {source}: 16-bit samples expected, not {8 * params.sampwidth}-bit')
        samples = array.array('h', wav.readframes(params.nframes))
    scale = 10 ** (-1 / 20)
    samples = array.array('h', (round(v * scale) for v in samples))
    with wave.open(str(target), 'wb') as wav:
        wav.setparams(params)
        wav.writeframes(samples.tobytes())
    return target


def encode_sound(source, out, work):
    targets = {suffix: out / (source.stem + suffix) for suffix in SOUND_ENCODERS}
    if all(newer(target, [source]) for target in targets.values()):
        return
    lowered = with_headroom(source, work)
    for suffix, command in SOUND_ENCODERS.items():
        done = subprocess.run(command(lowered, targets[suffix]), capture_output=True, text=True)
        if done.returncode != 0:
            targets[suffix].unlink(missing_ok=True)
            sys.exit(f'make_site: {command(lowered, targets[suffix])[0]} could not encode {source}: '
                     f'{done.stderr.strip()}')


def pictures_and_sounds(native_assets, crops, out, work):
    out.mkdir(parents=True, exist_ok=True)
    work.mkdir(parents=True, exist_ok=True)
    crops, cropped_before = crops
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        for source in sorted(native_assets.glob('*.png')):
            jobs.append(pool.submit(webp, source, out / (source.stem + '.webp'), crops.get(source.stem),
                                    cropped_before.get(source.stem)))
        for source in sorted(native_assets.glob('*.wav')):
            jobs.append(pool.submit(encode_sound, source, out, work))
        for job in jobs:
            job.result()
    # A build before this one served the sounds as WAV.
    for stale in out.glob('*.wav'):
        stale.unlink()
    for suffix in SOUND_ENCODERS:
        total = sum(p.stat().st_size for p in out.glob('*' + suffix))
        print(f'site: sounds as {suffix[1:]}: {total / 1024:.0f} KB')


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


def first_frame_pictures(content):
    """The pictures the boot screen shows in its first frame: the first of each element's art,
    unless its layout names it blank."""
    names = []
    for line in (content / 'layout' / 'boot.layout').read_text(encoding='utf-8').splitlines():
        fields = dict(word.split('=', 1) for word in line.split() if '=' in word)
        blank = fields.get('blank', '').split(',')
        if 'art' in fields and 'hidden' not in line.split() and '1' not in blank:
            names.append(f"{fields['art']}-001")
    return names


def same_pictures(native_assets):
    """Pictures drawn alike, each named with the first of its kind: the page decodes and keeps
    one bitmap for them all (the marks' and the stars' animations hold a picture for several of
    their steps)."""
    first = {}
    same = []
    for source in sorted(native_assets.glob('*.png')):
        digest = hashlib.sha256(source.read_bytes()).digest()
        if digest in first:
            same.append(f'{source.stem}={first[digest]}')
        else:
            first[digest] = source.stem
    return same


def streamed_sounds(native_assets):
    """The sounds long enough to be played as they stream rather than decoded whole."""
    import wave
    names = []
    for source in sorted(native_assets.glob('*.wav')):
        with wave.open(str(source), 'rb') as wav:
            if wav.getnframes() > STREAMED_SECONDS * wav.getframerate():
                names.append(source.stem)
    return names


def filled_in(page, what, text):
    marker = f'<!-- {what} -->\n'
    if marker not in page:
        sys.exit(f'make_site: index.html has no place for {what}')
    return page.replace(marker, text)


def page_modules(pages):
    """The page's script modules, which the HTML preloads all at once: every script of the site's
    sources but the service worker and what only the tests load."""
    return sorted(p.name for p in pages.glob('*.js') if p.name != 'sw.js' and p.name not in TEST_MODULES)


def page_with_build_facts(page, modules, pictures, streamed, same, crops, scores):
    """The page asks for its modules and what its first frame draws itself, while the code
    compiles, and knows which sounds it streams and which pictures are alike."""
    page = filled_in(page, 'the page\'s modules',
                     ''.join(f'<link rel="modulepreload" href="{name}">\n' for name in modules))
    links = ''.join(f'<link rel="preload" href="assets/{name}.webp" as="image">\n' for name in pictures)
    page = filled_in(page, 'the first frame\'s pictures', links)
    page = filled_in(page, 'the sounds played as they stream',
                     f'<meta name="zarvella-streamed-sounds" content="{" ".join(streamed)}">\n')
    page = filled_in(page, 'the pictures cut to what shows',
                     '<meta name="zarvella-picture-crops" content="' +
                     ' '.join(f'{name}={",".join(str(v) for v in box)}' for name, box in sorted(crops.items())) + '">\n')
    page = filled_in(page, 'the pictures drawn alike',
                     f'<meta name="zarvella-same-pictures" content="{" ".join(same)}">\n')
    # Where the leaderboards are kept: a publisher may point a built site at another service by
    # this line alone.
    return filled_in(page, 'the score service',
                     f'<meta name="zarvella-scores" content="{html.escape(scores, quote=True)}">\n')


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
    parser.add_argument('--scores-address', default='')
    args = parser.parse_args()
    if args.scores_address and not re.fullmatch(r'https?://[^\s"\'<>\\]+', args.scores_address):
        sys.exit(f'make_site: the score service\'s address {args.scores_address!r} is not an '
                 'http:// or https:// address')
    plain = re.fullmatch(r'http://(\[[^\]]*\]|[^:/]*).*', args.scores_address)
    if plain and not (plain[1] in ('localhost', '[::1]') or re.fullmatch(r'127\.[0-9.]+', plain[1])):
        sys.exit(f'make_site: the score service\'s address {args.scores_address!r} is http:// to '
                 'another machine, where a player\'s token would travel in the clear: use https://')
    native_assets = args.native / 'assets'
    if not (native_assets / 'car-001.png').exists():
        sys.exit(f'make_site: no drawn pictures in {native_assets}; build the default preset first')
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    work = out.parent / 'site-work'
    for name in ('zarvella.js', 'zarvella.wasm'):
        shutil.copy2(args.code / name, out / name)
    modules = page_modules(args.pages)
    for name in [*modules, *TEST_MODULES, 'manifest.webmanifest']:
        shutil.copy2(args.pages / name, out / name)
    for stale in out.glob('*.js'):  # a module a build before this one had
        if stale.name not in (*modules, *TEST_MODULES, 'sw.js', 'zarvella.js'):
            stale.unlink()
    crops = picture_crops(native_assets, work)
    page = page_with_build_facts((args.pages / 'index.html').read_text(encoding='utf-8'), modules,
                                 first_frame_pictures(args.content), streamed_sounds(native_assets),
                                 same_pictures(native_assets), crops[0], args.scores_address)
    if not (out / 'index.html').exists() or (out / 'index.html').read_text(encoding='utf-8') != page:
        (out / 'index.html').write_text(page, encoding='utf-8')
    pictures_and_sounds(native_assets, crops, out / 'assets', work / 'sounds')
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
