// The browser version's figures, in headless Chromium on this machine (software WebGL):
//   node bench/web/page_bench.mjs [SITE_DIR [PART...]]   (scripts/web bench builds the site first)
//
// PART: load, frames, memory (all three when none is named).
//
//   first_visit_bytes        everything a first visit transfers, compressed, headers included, the
//                            service worker's own fetches of the offline copy too (KB)
//   first_frame_cold         page open to the game's first frame, nothing cached (ms, median of 3)
//   first_frame_warm         the same from the service worker's copy, offline (ms, median of 3)
//   study_logic_*, cafe_logic_*   the world's frame (the game's logic) while random touches and
//                            drags go over the room for 10 s (mean, p99, max in ms)
//   study_frame_*, cafe_frame_*   the whole frame, events and drawing included (mean, p99 in ms)
//   memory_wasm, memory_js   the game's memory and the page's script heap after visiting every
//                            room from the room choice (MB)
// Each prints as `name: value unit`.
import { serveSite } from '../../web/serve.mjs';
import {
  closeAnyAd, dumpOf, launchBrowser, menuButtons, phone, phoneContext, roomCards, tapToPlay, tapUntil, touchInput,
  waitForDump,
} from '../../web/test/browser.mjs';

const siteDir = process.argv[2] || 'build-web/site';
const parts = process.argv.slice(3);
const wanted = (part) => parts.length === 0 || parts.includes(part);
const site = await serveSite(siteDir, { port: 0 });
const browser = await launchBrowser();
const print = (name, value, unit) => console.log(`${name}: ${Number(value.toFixed(value < 10 ? 2 : 1))} ${unit}`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrame = (page) => page.waitForFunction(() => window.playrooms && window.playrooms.firstFrameAt > 0, null, { timeout: 30000 })
  .then(() => page.evaluate(() => window.playrooms.firstFrameAt));
// A profile that has answered the privacy screen, so every run opens on the menu.
const answered = { PolicyOff: 100, ConsentSet: 0, IsFirstTime: 1, Level1: 1, Music: 1, Volume: 1, vibration: 1 };
async function answeredContext() {
  const context = await phoneContext(browser);
  await context.addInitScript((prefs) => {
    if (!localStorage.getItem('playrooms.prefs')) localStorage.setItem('playrooms.prefs', prefs);
  }, JSON.stringify(answered));
  return context;
}

// ---- the first visit and the first frame ----
async function loading() {
  const cold = [];
  let firstVisitBytes = 0;
  for (let i = 0; i < 3; ++i) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    const before = site.bytesSent();
    await page.goto(site.url);
    cold.push(await firstFrame(page));
    if (i === 0) {
      // The offline copy is fetched once the game has started: wait for it to be kept.
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), null, { timeout: 30000 });
      await page.waitForTimeout(1000);
      firstVisitBytes = site.bytesSent() - before;
    }
    await context.close();
  }
  print('first_visit_bytes', firstVisitBytes / 1024, 'KB');
  print('first_frame_cold', median(cold), 'ms');

  {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    await page.goto(site.url);
    await firstFrame(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true));
    await page.reload();
    await firstFrame(page);
    await context.setOffline(true);
    const warm = [];
    for (let i = 0; i < 3; ++i) {
      await page.reload();
      warm.push(await firstFrame(page));
    }
    print('first_frame_warm', median(warm), 'ms');
    await context.close();
  }
}

// ---- a room's frames under random touches ----
function lcg(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return (state >>> 8) % n;
  };
}
async function roomFrames(name, buildIndex) {
  const context = await answeredContext();
  const page = await context.newPage();
  await page.goto(`${site.url}?start=${buildIndex}`);
  const touches = await touchInput(page);
  await tapToPlay(page, touches);
  await waitForDump(page, name, (d) => d.scene.buildIndex === buildIndex);
  await page.waitForTimeout(2000);  // the opening cover
  await page.evaluate(() => window.playrooms.frameCosts());
  const range = lcg(12345);
  const until = Date.now() + 10000;
  while (Date.now() < until) {
    const from = [range(phone.width), range(phone.height)];
    if (range(3) === 0) {
      await touches.tap(from);
    } else {
      await touches.drag(from, [range(phone.width), range(phone.height)], 8);
    }
  }
  const costs = await page.evaluate(() => window.playrooms.frameCosts());
  print(`${name}_logic_mean`, costs.logic.mean, 'ms');
  print(`${name}_logic_p99`, costs.logic.p99, 'ms');
  print(`${name}_logic_max`, costs.logic.max, 'ms');
  print(`${name}_frame_mean`, costs.whole.mean, 'ms');
  print(`${name}_frame_p99`, costs.whole.p99, 'ms');
  print(`${name}_frames`, costs.frames, 'frames');
  await context.close();
}
if (wanted('load')) await loading();
if (wanted('frames')) {
  await roomFrames('study', 8);
  await roomFrames('cafe', 9);
}

// ---- memory after every room, one after another from the room choice ----
if (wanted('memory')) {
  const context = await answeredContext();
  const page = await context.newPage();
  await page.goto(site.url);
  const touches = await touchInput(page);
  await tapToPlay(page, touches);
  for (const room of [8, 3, 4, 5, 7, 6, 9]) {
    await waitForDump(page, 'the menu', (d) => d.scene.buildIndex === 0, 30000);
    await page.waitForTimeout(1500);
    await tapUntil(page, touches, menuButtons.play, 'the loading screen', (d) => d.scene.buildIndex !== 0);
    await waitForDump(page, 'the room choice', (d) => d.scene.buildIndex === 2, 30000);
    await page.waitForTimeout(800);
    // A card taken says so at once: the room is chosen, the choice closes, the loading screen
    // follows. An ad may come up over the choice first.
    const chosen = (d) => d.statics.GameManager.SelectedLevel === room || d.scene.buildIndex !== 2;
    for (let tries = 0; tries < 8 && !chosen(await dumpOf(page)); ++tries) {
      await closeAnyAd(page, touches);
      await touches.tap(roomCards[room]);
      await page.waitForTimeout(1500);
    }
    await waitForDump(page, `room ${room}`, (d) => d.scene.buildIndex === room, 40000);
    await page.waitForTimeout(2500);
    await page.goBack();
  }
  await waitForDump(page, 'the menu', (d) => d.scene.buildIndex === 0, 30000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }));
  const jsHeap = (metrics.find((m) => m.name === 'JSHeapUsedSize') || { value: 0 }).value;
  const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
  print('memory_wasm', wasm / 1048576, 'MB');
  print('memory_js', jsHeap / 1048576, 'MB');
  const dump = await dumpOf(page);
  print('memory_rooms_visited', 7, 'rooms');
  if (dump.log.some((l) => l.level === 'error')) console.log('bench: the game logged errors on the way');
  await context.close();
}

await browser.close();
await site.close();
