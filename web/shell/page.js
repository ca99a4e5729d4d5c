// The page around the game. It loads the game with a progress bar, shows "tap to play" over the
// game's first picture, and then is the game's window: touches go to the canvas and nowhere
// else, the first tap asks for full screen and unlocks sound, the back gesture is the game's back
// key, the safe-area insets reach the game, links open in a new tab, and a service worker keeps a
// copy of everything for offline play.
//
// window.playrooms, for tests and the curious:
//   dump()          the running game's state, the headless runner's dump, as JSON text
//   frameCosts()    what the frames since the last call cost: {frames, logic, whole}, each of
//                   the two {mean, p99, max} in ms (logic is the world's frame alone)
//   firstFrameAt    ms from opening the page to the game's first frame (0 until then)
//   build           the build's version and file sizes
'use strict';

(function () {
  const build = window.playroomsBuild || {};
  const sizes = build.files || {};
  const byId = (id) => document.getElementById(id);
  const firstScreen = byId('first-screen');
  const progress = byId('progress');
  const progressFill = byId('progress-fill');
  const playButton = byId('play');
  const problem = byId('problem');

  let playing = false;
  let pendingLink = null;
  let insets = [0, 0, 0, 0];

  window.playrooms = {
    build: build,
    firstFrameAt: 0,
    dump: () => (window.Module && Module.calledRun ? Module.ccall('playrooms_dump', 'string', [], []) : 'null'),
    frameCosts: () => JSON.parse(Module.ccall('playrooms_frame_costs', 'string', [], [])),
  };

  // ---- nothing of the page's own moves under a finger ------------------------------------
  const hold = (event) => {
    if (event.cancelable) event.preventDefault();
  };
  document.addEventListener('touchmove', hold, { passive: false });  // scroll, pinch, pull to refresh
  document.addEventListener('gesturestart', hold, { passive: false });  // Safari's pinch
  document.addEventListener('dblclick', hold, { passive: false });  // double-tap zoom
  document.addEventListener('contextmenu', hold);  // long-press menu
  document.addEventListener('selectstart', hold);

  // ---- sound: the browser lets it start only from a gesture; every gesture tries, and none is
  // taken away from the game ----
  const audioContext = () => (window.Module && Module.SDL2 ? Module.SDL2.audioContext : null);
  function unlockSound() {
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }
  // ---- a link the browser refused to open outside a gesture opens at the next one (the adult
  // lifting the finger off the parental gate) ----
  function openPendingLink() {
    if (!pendingLink) return;
    const url = pendingLink;
    pendingLink = null;
    openLink(url);
  }
  for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'click', 'keydown']) {
    document.addEventListener(type, () => {
      unlockSound();
      if (type !== 'pointerdown' && type !== 'touchstart') openPendingLink();
    }, { capture: true, passive: true });
  }
  function openLink(url) {
    const opened = window.open(url, '_blank');
    if (opened) opened.opener = null;
    else pendingLink = url;
  }

  // ---- the screen ----
  function readInsets() {
    const style = getComputedStyle(byId('safe-probe'));
    insets = ['paddingLeft', 'paddingRight', 'paddingTop', 'paddingBottom'].map((side) => parseFloat(style[side]) || 0);
  }
  readInsets();
  window.addEventListener('resize', readInsets);
  window.addEventListener('orientationchange', readInsets);

  let fullScreenAsked = false;
  function enterFullScreen() {
    if (fullScreenAsked) return;
    fullScreenAsked = true;
    const lockLandscape = () => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    };
    const root = document.documentElement;
    const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    if (document.fullscreenElement || installed || !root.requestFullscreen) return lockLandscape();
    root.requestFullscreen({ navigationUI: 'hide' }).then(lockLandscape, () => {});
  }

  // ---- the back gesture: one history entry of the page's own, taken back at every back ----
  window.addEventListener('popstate', () => {
    if (!playing) return;
    Module.ccall('playrooms_back', null, [], []);
    history.pushState({ playrooms: true }, '');
  });

  document.addEventListener('visibilitychange', () => {
    if (!playing) return;
    Module.ccall('playrooms_hide', null, ['number'], [document.hidden ? 1 : 0]);
    const context = audioContext();
    if (context) (document.hidden ? context.suspend() : context.resume()).catch(() => {});
  });

  // ---- the first screen ----
  function fail(error) {
    console.error(error);
    progress.hidden = true;
    playButton.hidden = true;
    problem.hidden = false;
    problem.textContent = 'The game could not start (' + (error && error.message ? error.message : error) + '). Reload the page to try again.';
  }

  playButton.addEventListener('click', () => {
    if (playing) return;
    unlockSound();
    enterFullScreen();
    firstScreen.classList.add('gone');
    history.pushState({ playrooms: true }, '');
    playing = true;
    Module.ccall('playrooms_play', null, [], []);
    byId('canvas').focus();
  });

  // After the game has started, so that its files come from the browser's cache, not twice over
  // the network.
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline copy:', error));
  }

  // ---- what the game asks of the page (platform/web/page_services.h, page_loop.h) ----
  const page = {
    firstFrame() {
      window.playrooms.firstFrameAt = performance.now();
      firstScreen.classList.add('ready');
      playButton.hidden = false;
      keepOfflineCopy();
    },
    quit() {
      playing = false;
      firstScreen.classList.remove('gone', 'ready');
      firstScreen.classList.add('ended');
      playButton.querySelector('span').textContent = 'Play again';
      playButton.onclick = () => location.reload();
      if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
    },
    openLink: openLink,
    vibrate(milliseconds) {
      if (navigator.vibrate) navigator.vibrate(milliseconds);
    },
    safeInsets: () => insets,
  };

  // ---- loading: both big files at once, counted for the bar ----
  const got = {};
  function showProgress() {
    let total = 0;
    let done = 0;
    for (const name in sizes) {
      total += sizes[name];
      done += Math.min(got[name] || 0, sizes[name]);
    }
    const percent = total > 0 ? Math.round((100 * done) / total) : 0;
    progressFill.style.width = percent + '%';
    progress.setAttribute('aria-valuenow', String(percent));
  }
  // The body as it arrives, counted; the counts are of the files as stored, whatever the
  // transfer's compression.
  function counted(response, name, type) {
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    const reader = response.body.getReader();
    got[name] = 0;
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) return controller.close();
        got[name] += value.byteLength;
        showProgress();
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: { 'Content-Type': type } });
  }
  const compiled = fetch('playrooms.wasm')
    .then((r) => WebAssembly.compileStreaming(counted(r, 'playrooms.wasm', 'application/wasm')));
  const content = fetch('playrooms.data')
    .then((r) => counted(r, 'playrooms.data', 'application/octet-stream').arrayBuffer());
  compiled.catch(fail);

  const params = new URLSearchParams(location.search);
  const args = [];
  const start = params.get('start');
  if (start !== null && /^[0-9]{1,3}$/.test(start)) args.push('--start', start);

  let contentBuffer = null;
  let lastError = '';
  window.Module = {
    canvas: byId('canvas'),
    arguments: args,
    page: page,
    instantiateWasm(imports, done) {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => done(instance, module)))
        .catch(fail);
      return {};
    },
    // Handed over once; the game's file system keeps its own copy.
    getPreloadedPackage: () => {
      const buffer = contentBuffer;
      contentBuffer = null;
      return buffer;
    },
    print: (text) => console.log(text),
    printErr: (text) => {
      lastError = text;
      console.warn(text);
    },
    onAbort: (what) => fail(new Error(String(what))),
    // main has returned: without a first frame the game did not start.
    postRun: [() => {
      if (!window.playrooms.firstFrameAt) fail(new Error(lastError || 'no first frame'));
    }],
  };

  content
    .then((buffer) => {
      contentBuffer = buffer;
      const script = document.createElement('script');
      script.src = 'playrooms.js';
      script.onerror = () => fail(new Error('playrooms.js did not load'));
      document.body.appendChild(script);
    })
    .catch(fail);
})();
