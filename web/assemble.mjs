// Puts the page together: node web/assemble.mjs BUILD_DIR SITE_DIR
//
// The page's own files (web/shell), the game as emscripten built it (playrooms.js, .wasm and
// .data from BUILD_DIR), the logo and play button from the game's content, and the icons drawn
// from web/shell/icon.svg. The build's version (a hash of everything) and the sizes of the two
// big files go into index.html for the progress bar, and the version and file list into the
// service worker. The site is written beside SITE_DIR and then moved into place, so a failed
// build never leaves half a site.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [buildDir, siteDir] = process.argv.slice(2);
if (!buildDir || !siteDir) {
  console.error('usage: node web/assemble.mjs BUILD_DIR SITE_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..');
const staging = siteDir + '.new';
rmSync(staging, { recursive: true, force: true });
mkdirSync(staging, { recursive: true });

const copies = [
  ...['index.html', 'page.js', 'page.css', 'sw.js', 'manifest.webmanifest', 'icon.svg'].map((f) => [join(here, 'shell', f), f]),
  ...['playrooms.js', 'playrooms.wasm', 'playrooms.data'].map((f) => [join(buildDir, f), f]),
  [join(root, 'assets/sprites/menu/logo.svg'), 'logo.svg'],
  [join(root, 'assets/sprites/menu/button_play.svg'), 'play.svg'],
];
for (const [from, to] of copies) copyFileSync(from, join(staging, to));
for (const size of [192, 512]) {
  execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', join(staging, `icon-${size}.png`),
                                join(here, 'shell', 'icon.svg')]);
}

// Everything but the two files the version is written into.
const files = readdirSync(staging).filter((f) => f !== 'index.html' && f !== 'sw.js').sort();
const hash = createHash('sha256');
for (const f of [...files, 'index.html', 'sw.js']) hash.update(f).update(readFileSync(join(staging, f)));
const version = hash.digest('hex').slice(0, 12);

const build = {
  version,
  files: Object.fromEntries(['playrooms.wasm', 'playrooms.data'].map((f) => [f, statSync(join(staging, f)).size])),
};
const fill = (file, marks) => {
  let text = readFileSync(join(staging, file), 'utf8');
  for (const [mark, value] of Object.entries(marks)) {
    if (!text.includes(mark)) throw new Error(`${file} has no ${mark}`);
    text = text.replace(mark, value);
  }
  writeFileSync(join(staging, file), text);
};
fill('index.html', { '/*BUILD*/ {}': JSON.stringify(build) });
fill('sw.js', { '/*VERSION*/': version, '/*FILES*/ []': JSON.stringify(['./', 'index.html', ...files]) });

rmSync(siteDir, { recursive: true, force: true });
renameSync(staging, siteDir);
console.log(`web: ${siteDir} (version ${version})`);
