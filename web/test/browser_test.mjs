// The game in a browser, played by touch in headless Chromium, as a child (and a parent) would:
//   node web/test/browser_test.mjs SITE_DIR      (scripts/web test builds the site first)
//
// One profile from a first visit to an offline reload. Each step reads the game's state through
// window.playrooms.dump() (the headless runner's dump) and leaves a screenshot in
// build-web/browser-test/. A step that fails skips the rest, which build on it.
import { mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { serveSite } from '../serve.mjs';
import {
  active, dumpOf, launchBrowser, menuButtons, objectAt, objectNamed, phone, phoneContext, roomCards, tapToPlay,
  tapUntil, touchInput, waitForDump, worldToPage,
} from './browser.mjs';

const siteDir = process.argv[2] || 'build-web/site';
const shots = join(siteDir, '..', 'browser-test');
rmSync(shots, { recursive: true, force: true });
mkdirSync(shots, { recursive: true });

const consentScreen = '/Canvas/Safe/ConsentScreen';
const adsQuestion = '/Canvas/Safe/ConsentQuestion/Question';
const playButton = '/Canvas/Safe/Play';
const safePanel = '/Canvas/Safe';
const quitPanel = '/Canvas/Safe/QuitPanel';
const mugSpot = '/Study/Bookshelf/MiddleBoard/Point[1]';

const site = await serveSite(siteDir, { port: 0 });
const browser = await launchBrowser();
const context = await phoneContext(browser);
let page = await context.newPage();
const problems = [];
const watch = (p) => {
  p.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  p.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
};
watch(page);
let touches = await touchInput(page);
let shot = 0;
const screenshot = (name) => page.screenshot({ path: join(shots, `${String(++shot).padStart(2, '0')}-${name}.png`) });
const expect = (ok, what) => {
  if (!ok) throw new Error(what);
};
// A reload in the same profile: the page and its touch channel are new.
async function reload() {
  await page.reload();
  touches = await touchInput(page);
}

const steps = [
  ['the page loads and shows its first screen over the game\'s first picture', async () => {
    await page.goto(site.url);
    await page.waitForFunction(() => window.playrooms && window.playrooms.firstFrameAt > 0, null, { timeout: 30000 });
    expect(await page.locator('#play').isVisible(), 'no "tap to play" button');
    await screenshot('first-screen');
  }],
  ['the tap to play starts the game on the consent screen, at the device\'s pixel ratio', async () => {
    await tapToPlay(page, touches);
    const dump = await waitForDump(page, 'the consent screen', (d) => d.scene.buildIndex === 0 && active(d, consentScreen));
    const [w, h] = dump.camera.screen;
    expect(w === phone.width * phone.ratio && h === phone.height * phone.ratio, `the game draws ${w}x${h}`);
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    expect(sound === 'running', `the tap left the sound ${sound}`);
    await screenshot('consent');
  }],
  ['a touch on the tick is taken, and the ads question answered with the cross', async () => {
    await touches.tap(menuButtons.consentTick);
    await waitForDump(page, 'the ads question', (d) => active(d, adsQuestion));
    await screenshot('ads-question');
    await touches.tap(menuButtons.adsQuestionCross);
    const dump = await waitForDump(page, 'the answers kept', (d) => d.prefs.PolicyOff === 100 && !active(d, adsQuestion));
    expect(dump.prefs.ConsentSet === 0, `ConsentSet is ${dump.prefs.ConsentSet}`);
    expect(dump.audio.some((a) => a.action === 'play'), 'no sound was played');
    await screenshot('menu');
  }],
  ['Play leads through the loading screen to the room choice', async () => {
    await waitForDump(page, 'the Play button in', (d) => active(d, playButton) && objectAt(d, playButton).localScale[0] > 0.9);
    await tapUntil(page, touches, menuButtons.play, 'the loading screen', (d) => d.scene.buildIndex === 1);
    await screenshot('loading');
    await waitForDump(page, 'the room choice', (d) => d.scene.buildIndex === 2);
    await page.waitForTimeout(600);
    await screenshot('room-choice');
  }],
  ['the study opens from its card', async () => {
    await tapUntil(page, touches, roomCards[8], 'the study chosen',
                   (d) => d.statics.GameManager.SelectedLevel === 8 || d.scene.buildIndex !== 2);
    await waitForDump(page, 'the study', (d) => d.scene.buildIndex === 8, 30000);
    await page.waitForTimeout(2000);  // the room's opening cover
    await screenshot('study');
  }],
  ['a prop dragged by touch onto a free shelf point lands there', async () => {
    let dump = await dumpOf(page);
    const mug = objectNamed(dump, 'Mug');
    const spot = objectAt(dump, mugSpot);
    expect(mug && spot, 'the study has no mug or no shelf point');
    expect(!dump.objects.some((o) => o.parent === mugSpot), 'the shelf point is not free');
    await touches.drag(worldToPage(dump, mug.position), worldToPage(dump, spot.position));
    dump = await waitForDump(page, 'the mug on the shelf', (d) => objectNamed(d, 'Mug').parent === mugSpot && !d.statics.ItemMover.stop);
    const landed = objectNamed(dump, 'Mug').position;
    const distance = Math.hypot(landed[0] - spot.position[0], landed[1] - spot.position[1]);
    expect(distance < 1.5, `the mug rests ${distance.toFixed(2)} from its point`);
    expect(dump.audio.some((a) => String(a.clip).includes('place_plink')), 'no landing sound');
    await screenshot('mug-on-shelf');
  }],
  ['the back gesture returns to the menu', async () => {
    await page.goBack();
    await waitForDump(page, 'the menu', (d) => d.scene.buildIndex === 0, 30000);
    await page.waitForTimeout(1000);
    expect(page.url().startsWith(site.url), `the back gesture left the page for ${page.url()}`);
    await screenshot('back-to-menu');
  }],
  ['a reload keeps the preferences and the rooms: no consent screen again, the mug remembered', async () => {
    await reload();
    const study = await page.evaluate(() => window.localStorage.getItem('playrooms.prefs-study.room'));
    expect(study && study.includes('/Mug'), 'the study is not remembered beside the preferences');
    await tapToPlay(page, touches);
    const dump = await waitForDump(page, 'the menu', (d) => d.scene.buildIndex === 0 && d.frame > 30);
    expect(!active(dump, consentScreen), 'the consent screen came back');
    expect(dump.prefs.PolicyOff === 100 && dump.prefs.ConsentSet === 0, `preferences ${JSON.stringify(dump.prefs)}`);
    await screenshot('reloaded');
  }],
  ['on the menu the back gesture asks to quit, and yes ends the game on the page\'s first screen', async () => {
    await page.waitForTimeout(1500);
    await page.goBack();
    await waitForDump(page, 'the quit question', (d) => active(d, quitPanel));
    await screenshot('quit-question');
    await touches.tap(menuButtons.quitYes);
    await page.waitForFunction(() => !document.getElementById('first-screen').classList.contains('gone'), null, { timeout: 10000 });
    const label = await page.locator('#play span').textContent();
    expect(label === 'Play again', `the first screen offers "${label}"`);
    await page.waitForTimeout(400);  // the screen's fade
    await screenshot('quit');
  }],
  ['a reload with the network cut still starts the game', async () => {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null, { timeout: 20000 });
    await context.setOffline(true);
    const before = site.bytesSent();
    await reload();
    await tapToPlay(page, touches);
    await waitForDump(page, 'the menu offline', (d) => d.scene.buildIndex === 0 && d.frame > 30);
    expect(site.bytesSent() === before, 'the offline page still reached the server');
    await screenshot('offline');
    await context.setOffline(false);
  }],
  ['a notched phone\'s safe-area insets become the game\'s safe area, and a rotation is followed', async () => {
    await page.close();
    page = await context.newPage();
    watch(page);
    touches = await touchInput(page);
    // After the touch channel's session: a session opened later drops the override.
    const cdp = await context.newCDPSession(page);
    const insets = { left: 40, right: 0, top: 0, bottom: 20 };
    const notch = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }).then(() => true, () => false);
    await page.goto(site.url);
    await tapToPlay(page, touches);
    const notchSeen = await page.evaluate(() => getComputedStyle(document.getElementById('safe-probe')).padding);
    const [w, h] = [phone.width * phone.ratio, phone.height * phone.ratio];
    if (notch) {
      // The menu's panel over the safe area starts where the insets end.
      const want = [(insets.left * phone.ratio) / w, (insets.bottom * phone.ratio) / h];
      let seen = null;
      await waitForDump(page, `the menu's panel from ${want} (seen ${seen})`, (d) => {
        const rect = objectAt(d, safePanel)?.components.find((c) => c.type === 'UiRect');
        seen = rect && rect.anchorMin;
        return rect && Math.abs(rect.anchorMin[0] - want[0]) < 0.002 && Math.abs(rect.anchorMin[1] - want[1]) < 0.002;
      }).catch((e) => {
        throw new Error(`${e.message}; the panel starts at ${JSON.stringify(seen)}, the page reads ${JSON.stringify(notchSeen)}`);
      });
      await screenshot('notch');
    } else {
      console.log('  (this Chromium cannot emulate safe-area insets: that half is left out)');
    }
    await page.setViewportSize({ width: 700, height: 400 });
    await waitForDump(page, 'the new screen size', (d) => d.camera.screen[0] === 700 * phone.ratio && d.camera.screen[1] === 400 * phone.ratio);
    await page.waitForTimeout(500);
    await screenshot('rotated');
  }],
];

let passed = 0;
let failed = 0;
let skipped = 0;
for (const [name, run] of steps) {
  if (failed > 0) {
    console.log(`- skipped: ${name}`);
    ++skipped;
    continue;
  }
  const started = Date.now();
  try {
    await run();
    console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    ++passed;
  } catch (error) {
    console.log(`FAILED: ${name}: ${error.message}`);
    await screenshot('failed').catch(() => {});
    ++failed;
  }
}
if (problems.length) {
  console.log('the page reported:');
  for (const p of problems) console.log(`  ${p}`);
}
await browser.close();
await site.close();
console.log(`browser test: screenshots in ${shots}`);
console.log(`browser: ${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
process.exit(failed > 0 ? 1 : 0);
