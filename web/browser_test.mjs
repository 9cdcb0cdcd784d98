// The browser build in Debian's Chromium, as a phone: node browser_test.mjs SITE_DIR.
// It serves SITE_DIR on 127.0.0.1, then checks that the game renders, steers by touch, pauses by
// its button and when the page is hidden, keeps progress across a reload, survives storage that
// cannot be written, and starts offline from the service worker's cache. It counts frames of the
// game rather than waiting for time, and prints the first-frame time and the frame rate.
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:net';
import { chromium } from 'playwright-core';

const site = process.argv[2];
if (!site) throw new Error('usage: node browser_test.mjs SITE_DIR');

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function freePort() {
  return new Promise((resolve) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function serve(port) {
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', site],
                       { stdio: 'ignore' });
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(`http://127.0.0.1:${port}/`);
      if (response.ok) return server;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill();
  throw new Error('the web server did not start');
}

const state = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._immune_test_state())));

// Until the game has stepped `count` more frames (each animation frame is one step).
async function frames(page, count, timeout = 120000) {
  // The page notes its first frame; the game's state can be read from then on.
  await page.waitForFunction(() => window.immuneFirstFrameMs !== undefined, null, { timeout });
  const from = (await state(page)).frame;
  await page.waitForFunction((target) => JSON.parse(Module.UTF8ToString(Module._immune_test_state())).frame >= target,
                             from + count, { timeout, polling: 'raf' });
  return state(page);
}

async function until(page, predicate, arg, timeout = 240000) {
  await page.waitForFunction(() => window.immuneFirstFrameMs !== undefined, null, { timeout });
  await page.waitForFunction(({ source, arg }) => {
    const s = JSON.parse(Module.UTF8ToString(Module._immune_test_state()));
    return new Function('s', 'arg', source)(s, arg);
  }, { source: `return (${predicate})(s, arg);`, arg }, { timeout, polling: 500 });
  return state(page);
}

// The colour of one canvas pixel, in the page's pixels from the top left.
const pixel = (page, x, y) => page.evaluate(([x, y]) => {
  const canvas = document.getElementById('canvas');
  const ratio = canvas.width / canvas.clientWidth;
  const copy = document.createElement('canvas');
  copy.width = 1; copy.height = 1;
  const ctx = copy.getContext('2d');
  ctx.drawImage(canvas, Math.round(x * ratio), Math.round(y * ratio), 1, 1, 0, 0, 1, 1);
  return Array.from(ctx.getImageData(0, 0, 1, 1).data.slice(0, 3));
}, [x, y]);

async function drag(page, from, to, steps) {
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(...from) });
  for (let i = 1; i <= steps; ++i) {
    const x = from[0] + (to[0] - from[0]) * i / steps, y = from[1] + (to[1] - from[1]) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    await frames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => hidden ? 'hidden' : 'visible' });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const port = await freePort();
const origin = `http://127.0.0.1:${port}`;
const server = await serve(port);
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, args, headless: true });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));

  // Loads; the first touch starts the race (the drag hint waits for it).
  await page.goto(`${origin}/?no-analytics&fixed-step`);
  let s = await frames(page, 10);
  const firstFrameMs = await page.evaluate(() => window.immuneFirstFrameMs);
  console.log(`first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
  check(await page.evaluate(() => document.scrollingElement.scrollTop === 0 &&
                                  getComputedStyle(document.body).touchAction === 'none'),
        'the page does not scroll or take touch gestures');
  await page.touchscreen.tap(195, 600);
  s = await frames(page, 5);

  // A touch drag to the right moves the runner sideways.
  const before = s.playerOffset;
  await drag(page, [195, 600], [345, 600], 20);
  s = await frames(page, 5);
  console.log(`runner offset ${before} -> ${s.playerOffset}`);
  check(s.playerOffset - before > 0.3, 'a touch drag to the right moves the runner to the right');

  // It renders: the sky at the top, the road ahead of the runners.
  // Pickups, runners and lane marks stand on the road: most of a row across it below the
  // runner shows the surface.
  const sky = await pixel(page, 30, 120);
  const row = [];
  for (let x = 20; x <= 300; x += 28) row.push(await pixel(page, x, 800));
  console.log(`sky ${sky}, road ${row.map((c) => `(${c})`).join(' ')}`);
  // The art's colours: the sky's horizon #FCE6F2, the road's surface #F4F1FA (a little shaded).
  const near = (c, rgb, within) => Math.hypot(c[0] - rgb[0], c[1] - rgb[1], c[2] - rgb[2]) <= within;
  // The two are close: the sky is the pinker, with less green.
  check(near(sky, [0xFC, 0xE6, 0xF2], 12) && sky[1] < 236, 'the sky is drawn at the top');
  const surface = row.filter((c) => near(c, [0xF4, 0xF1, 0xFA], 20) && c[1] >= 238).length;
  check(surface >= row.length / 2, `the road is drawn ahead of the runners (${surface} of ${row.length})`);
  // The pause button pauses and resumes.
  check(Array.isArray(s.pauseButton), 'the pause button is on screen');
  await page.touchscreen.tap(...s.pauseButton);
  s = await frames(page, 3);
  check(s.paused && s.timeScale === 0, 'the pause button pauses');
  await page.touchscreen.tap(...s.pauseButton);
  s = await frames(page, 3);
  check(!s.paused && s.timeScale > 0, 'the pause button resumes');

  // Hidden, the game pauses; shown again it stays paused with its panel open.
  await setHidden(page, true);
  await setHidden(page, false);
  s = await frames(page, 3);
  check(s.paused && s.timeScale === 0, 'hiding the page pauses the game, and it comes back paused');
  await page.touchscreen.tap(...s.pauseButton);
  await frames(page, 3);

  // A rotation refits the drawing buffer at the device pixel ratio, and back.
  const bufferSize = () => page.evaluate(() => [document.getElementById('canvas').width,
                                                document.getElementById('canvas').height]);
  await page.setViewportSize({ width: 844, height: 390 });
  await frames(page, 3);
  check(JSON.stringify(await bufferSize()) === '[1688,780]', 'turned sideways, the canvas refits');
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 3);
  check(JSON.stringify(await bufferSize()) === '[780,1688]', 'turned back upright, it refits again');

  // Frame rate at 390x844 at device pixel ratio 2, over five seconds of play.
  const rate = await page.evaluate(async () => {
    const frameOf = () => JSON.parse(Module.UTF8ToString(Module._immune_test_state())).frame;
    const from = frameOf(), start = performance.now();
    await new Promise((r) => setTimeout(r, 5000));
    return (frameOf() - from) / ((performance.now() - start) / 1000);
  });
  console.log(`frame rate ${rate.toFixed(1)} fps at 390x844, device pixel ratio 2`);

  // The bot wins a level, the game moves on, and the progress outlives a reload. A smaller
  // page draws a quarter of the pixels: the software renderer gets through the level sooner.
  await page.setViewportSize({ width: 195, height: 422 });
  await page.goto(`${origin}/?autoplay=1&no-analytics`);
  s = await until(page, (s) => s.levelsPlayed !== undefined);
  const startLevel = s.levelsPlayed;
  s = await until(page, (s, start) => s.levelsPlayed > start, startLevel);
  check(s.levelsPlayed === startLevel + 1, `the bot's win advances the level (${startLevel} -> ${s.levelsPlayed})`);
  const saved = { levelsPlayed: s.levelsPlayed, currentLevel: s.currentLevel };
  await page.reload();
  s = await until(page, (s) => s.levelsPlayed !== undefined && s.frame > 5);
  check(s.levelsPlayed === saved.levelsPlayed && s.currentLevel === saved.currentLevel,
        `the progress survives a reload (level ${s.currentLevel}, number ${s.levelsPlayed})`);

  // Offline, the second load comes from the service worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
  await context.setOffline(true);
  await page.reload();
  s = await frames(page, 10);
  check(s.frame >= 10, 'with the network cut off the game starts from the service worker cache');
  await context.setOffline(false);
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
  await context.close();

  // Storage that refuses writes: one warning, and the game goes on.
  const refusing = await browser.newContext(phone);
  await refusing.addInitScript(() => {
    Storage.prototype.setItem = function () { throw new DOMException('quota exceeded', 'QuotaExceededError'); };
  });
  const second = await refusing.newPage();
  const warnings = [];
  second.on('console', (m) => { if (m.text().includes('Settings cannot be stored')) warnings.push(m.text()); });
  await second.goto(`${origin}/?autoplay=1&no-analytics`);
  s = await frames(second, 120);
  check(s.frame >= 120 && warnings.length === 1,
        `storage that cannot be written gives one warning and the game runs (${warnings.length} warnings)`);
  await refusing.close();
} finally {
  await browser.close();
  server.kill();
}

if (failures.length) {
  console.log(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log('browser test passed');
