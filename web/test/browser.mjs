// What the browser test and benchmark share: Debian's Chromium (or whichever is on PATH, or
// PLAYROOMS_CHROMIUM) driven by playwright-core, a phone-like page with touch, the game's state
// read through window.playrooms.dump(), and touches placed on the game's own coordinates.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

// The browser to drive: PLAYROOMS_CHROMIUM, else the first of these names on PATH.
export function findChromium() {
  if (process.env.PLAYROOMS_CHROMIUM) return process.env.PLAYROOMS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
    for (const dir of (process.env.PATH || '').split(delimiter)) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium on PATH (scripts/setup installs Debian\'s chromium; or set PLAYROOMS_CHROMIUM)');
}

export async function launchBrowser() {
  const asRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Chromium's own sandbox does not start as root; everyone else keeps it.
    chromiumSandbox: !asRoot,
    // A closed network: nothing of Chromium's own reaches out.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
           '--no-first-run', '--autoplay-policy=user-gesture-required'],
  });
}

// A landscape phone: touch, a pixel ratio of 2, 16:9 like the screens the menus are laid out for.
export const phone = { width: 800, height: 450, ratio: 2 };
export async function phoneContext(browser) {
  return browser.newContext({
    viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.ratio,
    hasTouch: true,
    isMobile: true,
  });
}

export async function dumpOf(page) {
  return JSON.parse(await page.evaluate(() => window.playrooms.dump()));
}

// Polls the dump until `test(dump)` holds; the last dump either way, and a failure naming `what`.
export async function waitForDump(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let dump = null;
  while (Date.now() < until) {
    dump = await dumpOf(page).catch(() => null);
    if (dump && test(dump)) return dump;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}` + (dump ? ` (scene ${JSON.stringify(dump.scene)})` : ''));
}

// Taps `at` until the dump shows `test` (a button that comes in with an animation may not take
// the first tap): at most `tries` taps, `waitMs` apart.
export async function tapUntil(page, touches, at, what, test, { tries = 6, waitMs = 1500 } = {}) {
  for (let i = 0; i < tries; ++i) {
    await touches.tap(at);
    try {
      return await waitForDump(page, what, test, waitMs);
    } catch {
      // not yet: tap again
    }
  }
  return waitForDump(page, what, test, waitMs);
}

// The ads stand-in shows a full-screen ad on every second loading screen from the third on; its
// close button is in the top right corner.
export async function closeAnyAd(page, touches) {
  const showing = (d) => Boolean(d.services?.state?.ads?.onScreen);
  if (!showing(await dumpOf(page))) return;
  await tapUntil(page, touches, screenAt(1373 / 1456, 82 / 819), 'the ad closed', (d) => !showing(d));
}

export const objectAt = (dump, path) => dump.objects.find((o) => o.path === path);
export const objectNamed = (dump, name) => dump.objects.find((o) => o.name === name);
export const active = (dump, path) => Boolean(objectAt(dump, path)?.activeInHierarchy);

// A world point to the page's CSS pixels, through the dumped camera (orthographic, y up).
export function worldToPage(dump, [x, y]) {
  const [w, h] = dump.camera.screen;
  const half = dump.camera.orthographicSize;
  const [cx, cy] = dump.camera.position;
  const px = (x - cx) / (half * (w / h)) * (w / 2) + w / 2;
  const py = h / 2 - (y - cy) / half * (h / 2);
  return [px / phone.ratio, py / phone.ratio];
}
// A point given as fractions of the screen from its top left, in CSS pixels.
export const screenAt = (fx, fy) => [fx * phone.width, fy * phone.height];

// Touches through the browser's own touch events (CDP), as a finger makes them.
export async function touchInput(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const point = ([x, y], id = 0) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
  return {
    async tap(at) {
      await send('touchStart', [point(at)]);
      await page.waitForTimeout(60);
      await send('touchEnd', []);
    },
    // Down at `from`, `steps` moves a frame or two apart, up at `to`.
    async drag(from, to, steps = 12) {
      await send('touchStart', [point(from)]);
      await page.waitForTimeout(80);
      for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await send('touchMove', [point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t])]);
        await page.waitForTimeout(30);
      }
      await page.waitForTimeout(80);
      await send('touchEnd', []);
    },
    async down(at, id = 0) { await send('touchStart', [point(at, id)]); },
    async move(points) { await send('touchMove', points.map(([x, y, id]) => point([x, y], id))); },
    async up() { await send('touchEnd', []); },
  };
}

// The first screen's button, once the game has drawn its first picture under it.
export async function tapToPlay(page, touches) {
  await page.waitForFunction(() => window.playrooms && window.playrooms.firstFrameAt > 0, null, { timeout: 30000 });
  const box = await page.locator('#play').boundingBox();
  await touches.tap([box.x + box.width / 2, box.y + box.height / 2]);
  await page.waitForFunction(() => document.getElementById('first-screen').classList.contains('gone'));
}

// Where the menus put their buttons on a 16:9 screen (from the top left, as fractions).
export const menuButtons = {
  consentTick: screenAt(0.5, 1 - 210 / 720),
  adsQuestionCross: screenAt(760 / 1280, 1 - 240 / 720),
  play: screenAt(0.5, 585 / 720),
  quitYes: screenAt(790 / 1280, 390 / 720),
};
// The room choice's cards by build index, in the order they stand; inside each card with the ad
// banner over the top of the screen or without it.
export const roomCards = {
  8: screenAt(205 / 1280, 291 / 720), 3: screenAt(495 / 1280, 291 / 720), 4: screenAt(785 / 1280, 291 / 720),
  5: screenAt(1075 / 1280, 291 / 720), 7: screenAt(350 / 1280, 522 / 720), 6: screenAt(640 / 1280, 522 / 720),
  9: screenAt(930 / 1280, 522 / 720),
};
