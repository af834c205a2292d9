// The web build in Debian's Chromium (headless, software WebGL), driven by playwright-core: a phone-sized
// landscape page with touch and a desktop page. It plays through the menu into the first level, moves the
// player with the touch stick and the keyboard, measures the frame rate, keeps progress across a reload
// and a new browser on the same profile, and replays a touch run recorded in the page on the desktop
// build to the same state.
//   SF_SITE=build-web/site SF_DESKTOP=build-test/bin/squarefall node --test tests/web/
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { chromium } = require('playwright-core');
const { serve } = require('../../scripts/web-files/server.js');
const { decodePng } = require('./png.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.resolve(ROOT, process.env.SF_SITE || 'build-web/site');
const DESKTOP = process.env.SF_DESKTOP ? path.resolve(ROOT, process.env.SF_DESKTOP) : '';
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const DESKTOP_PAGE = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
const SPAWN = { x: 33, y: 138 };  // where the first level puts the player

function findChromium() {
  if (process.env.SF_CHROMIUM) return process.env.SF_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), or set SF_CHROMIUM');
}

// The background services stay off: this machine has no network, and their failures would be noise.
const LAUNCH = {
  executablePath: findChromium(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
         '--disable-quic', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

let server, base;
before(async () => {
  assert.ok(fs.existsSync(path.join(SITE, 'squarefall.wasm')), `no web build in ${SITE} (bash scripts/web build)`);
  server = await serve(SITE, 0);
  base = `http://127.0.0.1:${server.address().port}/index.html`;
});
after(() => server && server.close());

// A page of the game with its errors collected; `args` go to the game's command line.
async function openGame(context, args = []) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(`console error: ${m.text()}`);
  });
  const query = args.length ? '?args=' + encodeURIComponent(args.join(' ')) : '';
  await page.goto(base + query);
  return { page, errors };
}

async function framesReach(page, n, timeout = 60000) {
  await page.waitForFunction((k) => (window.Module && Module.gameFrames) >= k, n, { timeout, polling: 100 });
}

// Where a point of the game's reference view (720 high, as wide as the screen's shape) is on the page.
async function refToPage(page, x, y) {
  return page.evaluate(([rx, ry]) => {
    const r = Module.canvas.getBoundingClientRect();
    const s = r.height / 720;
    return { x: r.left + (rx === 'centre' ? r.width / 2 : rx * s), y: r.top + ry * s, width: r.width / s };
  }, [x, y]);
}

// Reference points of the menu: the PLAY button (centre, 5 below the middle) and the first level's
// button on the level screen (360 left of and 75 above the middle).
async function menuPoint(page, dx, dy) {
  const p = await refToPage(page, 0, 0);
  return refToPage(page, p.width / 2 + dx, 360 - dy);
}

async function tap(page, at) {
  await page.touchscreen.tap(at.x, at.y);
}

// Counts pixels of the screenshot close to a colour: the menu's green PLAY button shows it is drawn.
async function countColour(page, [r, g, b], tolerance = 40) {
  const shot = decodePng(await page.screenshot());
  let n = 0;
  for (let i = 0; i < shot.pixels.length; i += 4) {
    const p = shot.pixels;
    if (Math.abs(p[i] - r) < tolerance && Math.abs(p[i + 1] - g) < tolerance && Math.abs(p[i + 2] - b) < tolerance) n++;
  }
  return n / (shot.width * shot.height);
}

// Waits until the menu is on screen (its green PLAY button), after the title that opens the game.
async function menuShown(page, timeout = 30000) {
  await framesReach(page, 30);
  const end = Date.now() + timeout;
  while ((await countColour(page, [0, 228, 54])) < 0.02) {
    assert.ok(Date.now() < end, 'the menu with its green PLAY button is drawn');
    await page.waitForTimeout(250);
  }
  await page.waitForTimeout(300);  // the buttons take taps once the menu has settled
}

async function readFile(page, file) {
  return page.evaluate((f) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(f));
    } catch (e) {
      return null;
    }
  }, file);
}

async function holdTouchDrag(page, from, to, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= 8; i++) {
    const p = { x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(seconds * 1000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

function player(state) {
  const p = state.objects.find((o) => o.name === 'Player');
  assert.ok(p, 'the state has a Player');
  return { x: p.position[0], y: p.position[1] };
}

// The run's last frame has run and its files are written (the dump exists, empty, from the start on).
async function runEnded(page, frames, timeout = 90000) {
  await framesReach(page, frames, timeout);
  await page.waitForFunction(() => {
    try {
      return Module.FS.stat('/tmp/run.json').size > 0;
    } catch (e) {
      return false;
    }
  }, null, { timeout: 10000, polling: 100 });
}

test('phone: the menu is drawn, taps start level 1, the touch stick moves the player at 30 fps, and the run replays on the desktop', async () => {
  const browser = await chromium.launch(LAUNCH);
  try {
    const context = await browser.newContext(PHONE);
    const FRAMES = 660;
    const { page, errors } = await openGame(context, ['--seed', '11', '--frames', String(FRAMES), '--record-input',
                                                     '/tmp/touch-run.jsonl', '--dump-state', '/tmp/run.json']);
    await menuShown(page);
    const canvas = await page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
    assert.ok(Math.abs(canvas.w / canvas.h - 844 / 390) < 0.01, `the canvas fills the landscape screen: ${canvas.w}x${canvas.h}`);
    await tap(page, await menuPoint(page, 0, -5));  // PLAY
    await page.waitForTimeout(1500);
    await tap(page, await menuPoint(page, -360, 75));  // level 1
    await page.waitForTimeout(6000);  // the curtain falls, the level loads, the curtain opens

    const f0 = await page.evaluate(() => Module.gameFrames);
    const t0 = Date.now();
    const stick = await refToPage(page, 200, 560);  // the lower left, where the floating stick takes a touch
    await holdTouchDrag(page, stick, { x: stick.x + 70, y: stick.y }, 2.5);
    const fps = ((await page.evaluate(() => Module.gameFrames)) - f0) / ((Date.now() - t0) / 1000);
    assert.ok(fps >= 27 && fps <= 33, `the game holds 30 frames a second: ${fps.toFixed(1)}`);

    await runEnded(page, FRAMES);
    const state = JSON.parse(await readFile(page, '/tmp/run.json'));
    assert.equal(state.frame, FRAMES);
    assert.equal(state.scene, 'LVL1', 'the taps started level 1');
    const at = player(state);
    assert.ok(at.x - SPAWN.x > 2, `the stick pushed the player right: x ${at.x} from ${SPAWN.x}`);
    const recording = await readFile(page, '/tmp/touch-run.jsonl');
    assert.match(recording, /"viewWidth"/, 'the run was recorded in the phone\'s wide view');
    assert.deepEqual(errors, []);

    // The same run on the desktop build, headless, from the recording alone.
    assert.ok(DESKTOP && fs.existsSync(DESKTOP), 'SF_DESKTOP names the desktop build\'s squarefall');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'squarefall-web-'));
    fs.writeFileSync(path.join(dir, 'touch-run.jsonl'), recording);
    execFileSync(DESKTOP, ['--headless', '--replay', path.join(dir, 'touch-run.jsonl'), '--dump-state',
                           path.join(dir, 'desktop.json')], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    const desktop = JSON.parse(fs.readFileSync(path.join(dir, 'desktop.json'), 'utf8'));
    assert.deepEqual(desktop, state, 'the desktop replay ends in the state the phone ended in');
    fs.rmSync(dir, { recursive: true, force: true });
  } finally {
    await browser.close();
  }
});

test('desktop: the mouse starts level 1, the keyboard moves the player, a hidden tab pauses the game', async () => {
  const browser = await chromium.launch(LAUNCH);
  try {
    const context = await browser.newContext(DESKTOP_PAGE);
    const { page, errors } = await openGame(context, ['--seed', '5', '--frames', '480', '--dump-state', '/tmp/run.json']);
    await menuShown(page);
    const play = await menuPoint(page, 0, -5);
    await page.mouse.click(play.x, play.y);
    await page.waitForTimeout(1500);
    const level = await menuPoint(page, -360, 75);
    await page.mouse.click(level.x, level.y);
    await page.waitForTimeout(6000);
    await page.keyboard.down('d');
    await page.waitForTimeout(1500);
    await page.keyboard.up('d');

    // A hidden tab: no frames run, and the game is paused when the tab shows again.
    const visibility = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await visibility(true);
    const hiddenAt = await page.evaluate(() => Module.gameFrames);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => Module.gameFrames), hiddenAt, 'no frame runs while the tab is hidden');
    await visibility(false);

    await runEnded(page, 480);
    const state = JSON.parse(await readFile(page, '/tmp/run.json'));
    assert.equal(state.scene, 'LVL1');
    assert.ok(player(state).x - SPAWN.x > 2, `D moved the player right: x ${player(state).x}`);
    assert.equal(state.timeScale, 0, 'the game paused when the tab was hidden');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }
});

test('phone: progress survives a reload and a new browser on the same profile', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'squarefall-profile-'));
  const SETTINGS = '/data/squarefall/settings.json';
  const musicSetting = async (page) => {
    const text = await readFile(page, SETTINGS);
    return text === null ? null : JSON.parse(text).Music;
  };
  try {
    let context = await chromium.launchPersistentContext(profile, { ...LAUNCH, ...PHONE });
    let { page, errors } = await openGame(context);
    await menuShown(page);
    assert.equal(await musicSetting(page), 1, 'a first run starts with the music on');
    const flushes = await page.evaluate(() => Module.squarefall.storage.flushes);
    const w = (await refToPage(page, 0, 0)).width;
    await tap(page, await refToPage(page, w - 24 - 196 + 16 + 28, 24 + 44));  // the music switch, top right
    await page.waitForFunction((n) => Module.squarefall.storage.flushes > n, flushes, { timeout: 10000 });
    assert.equal(await musicSetting(page), 0, 'the switch turned the music off');

    await page.reload();
    await framesReach(page, 10);
    assert.equal(await musicSetting(page), 0, 'after a reload the music is still off');
    assert.deepEqual(errors, []);
    await context.close();

    context = await chromium.launchPersistentContext(profile, { ...LAUNCH, ...PHONE });
    ({ page, errors } = await openGame(context));
    await framesReach(page, 10);
    assert.equal(await musicSetting(page), 0, 'a new browser on the same profile still has the music off');
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
