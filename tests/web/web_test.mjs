// The web build in headless Chromium at 360x640: the first frame, a touch tap and a mouse click,
// the browser's Back and the quit prompt, each compared with `guide shot` of the same steps; a
// touch drag that scrolls; leaving shows the closing notice; a page turned on its side is laid
// out again at its new size; the search field takes typed and composed text through a hidden text
// box; the phone's dark setting is followed; the app starts again from its
// service worker's cache with the server gone; it is installable; and no request leaves the
// server.
// Usage: node web_test.mjs GUIDE_BINARY SCENE SITE_DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { centre as layoutCentre, height, launch, phoneView, scriptFile, serve, sleep, width }
  from './browser.mjs';

const [guide, scene, site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'guide-web-test-'));
// The page draws through WebGL, whose outlines of rounded boxes fall a pixel off those of the
// offscreen renderer behind guide shot, and whose antialiasing may differ by a shade: allow 2 % of
// the pixels, where two different screens differ in a third of them.
const fuzz = '5%';
const allowedShare = 0.02;
const allowedDiffering = Math.round(width * height * allowedShare);

let server;
let browser;
let failures = 0;
let passes = 0;

function check(ok, what, detail = '') {
  if (ok) {
    passes++;
    console.log(`ok: ${what}`);
  } else {
    failures++;
    console.log(`FAIL: ${what}${detail ? `: ${detail}` : ''}`);
  }
  return ok;
}

const phone = { width, height };

// `guide shot` of the screen after `lines`, at `scale` pixels a logical pixel.
function expectedShot(name, lines, scale = 1, size = phone, options = []) {
  const out = join(work, `${name}-expected.png`);
  execFileSync(guide, ['shot', scene, scriptFile(work, name, lines), '--out', out, '--size',
    `${size.width}x${size.height}`, '--scale', String(scale), ...options],
  { stdio: ['ignore', 'ignore', 'inherit'] });
  return out;
}

function differing(actual, expected) {
  try {
    execFileSync('compare', ['-metric', 'AE', '-fuzz', fuzz, actual, expected, 'null:'],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (problem) {
    const count = parseFloat(String(problem.stderr));
    if (Number.isNaN(count)) throw new Error(`compare failed: ${problem.stderr}`);
    return count;
  }
}

async function canvasShot(page, name, size = phone) {
  const file = join(work, `${name}-page.png`);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, ...size } });
  return file;
}

// Waits until the page shows `expected`, give or take antialiasing.
async function shows(page, name, expected, scale = 1, size = phone) {
  const allowed = allowedDiffering * scale * scale;
  let count = Infinity;
  for (let i = 0; i < 25 && count > allowed; i++) {
    if (i) await sleep(200);
    count = differing(await canvasShot(page, name, size), expected);
  }
  const ok = count <= allowed;
  return check(ok, `the page shows ${name} as guide shot draws it (${count} pixels differ)`,
    `at most ${allowed} may; see ${work}`);
}

async function main() {
  const start = expectedShot('start', []);
  const hub = ['click main_guide_button'];
  const weeks = [...hub, 'click week_by_week_button'];
  const prompt = [...weeks, 'back'];
  const weeksShot = expectedShot('weeks', weeks);
  const promptShot = expectedShot('prompt', prompt);
  const centre = (lines, id) => layoutCentre(guide, scene, work, lines, id);
  const guideButton = centre([], 'main_guide_button');
  const weeksButton = centre(hub, 'week_by_week_button');
  const stayButton = centre(prompt, 'quit_stay_button');
  const leaveButton = centre(prompt, 'quit_leave_button');

  const served = await serve(site, join(work, 'server.log'));
  server = served.server;
  const { origin } = served;
  check(served.wasmType === 'application/wasm', 'the server sends .wasm as application/wasm');
  browser = await launch(join(work, 'profile'));
  // Every request, the page's and its service worker's.
  const requests = [];
  const watch = async (target) => {
    if (target.type() !== 'service_worker') return;
    const session = await target.createCDPSession();
    session.on('Network.requestWillBeSent', (event) => requests.push(event.request.url));
    await session.send('Network.enable');
  };
  browser.on('targetcreated', watch);
  const page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => console.log(`  page: ${message.text()}`));
  page.on('pageerror', (problem) => check(false, 'the page runs without errors', problem.message));
  await phoneView(page);

  await page.goto(origin);
  await page.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  check(true, 'the first frame is presented');
  await shows(page, 'start', start);

  await page.touchscreen.tap(guideButton.x, guideButton.y);
  await page.mouse.click(weeksButton.x, weeksButton.y);
  await shows(page, 'weeks', weeksShot);

  await page.evaluate(() => history.back());
  await shows(page, 'prompt', promptShot);
  await page.touchscreen.tap(stayButton.x, stayButton.y);
  await shows(page, 'weeks-again', weeksShot);

  // A finger dragged up scrolls the page under a header that stays.
  await page.touchscreen.touchStart(180, 500);
  for (let y = 480; y >= 200; y -= 20) await page.touchscreen.touchMove(180, y);
  await page.touchscreen.touchEnd();
  await sleep(300);
  const scrolled = await canvasShot(page, 'scrolled');
  const header = (file) => {
    const out = join(work, `${file.endsWith('expected.png') ? 'expected' : 'page'}-header.png`);
    execFileSync('/usr/bin/convert', [file, '-crop', `${width}x56+0+0`, out]);
    return out;
  };
  check(differing(scrolled, weeksShot) > allowedDiffering * 4, 'a touch drag scrolls the page');
  check(differing(header(scrolled), header(weeksShot)) <= allowedDiffering,
    'the header stays where it is while the page scrolls');

  await page.evaluate(() => history.back());
  await sleep(300);
  await page.mouse.click(leaveButton.x, leaveButton.y);
  await page.waitForFunction(() => guidePage.exitStatus !== null, { timeout: 5000 })
    .catch(() => {});
  const notice = await page.evaluate(() => {
    const closed = document.getElementById('closed');
    return { status: guidePage.exitStatus, text: closed.hidden ? '' : closed.textContent };
  });
  check(notice.status === 0 && notice.text === 'You can close this tab now.',
    'leaving shows the closing notice', JSON.stringify(notice));

  // At two device pixels a CSS pixel the canvas has twice the pixels each way, as guide shot
  // --scale 2 draws them.
  const sharp = await browser.newPage();
  await sharp.setViewport({ width, height, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await sharp.goto(origin);
  await sharp.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  const backing = await sharp.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(backing[0] === 2 * width && backing[1] === 2 * height,
    'the canvas is backed by device pixels at DPR 2', backing.join('x'));
  await shows(sharp, 'start-dpr2', expectedShot('start-dpr2', [], 2), 2);
  await sharp.close();

  // A phone turned on its side: the page takes the new size and the guide is laid out again at
  // it, on the screen it was on.
  const turned = await browser.newPage();
  await phoneView(turned);
  await turned.goto(origin);
  await turned.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  await turned.touchscreen.tap(guideButton.x, guideButton.y);
  // The tap's frame first: a resize in the same frame would place the tap on the turned page.
  await sleep(300);
  const side = { width: height, height: width };
  await turned.setViewport({ ...side, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await turned.waitForFunction((w, h) => Module.canvas.width === w && Module.canvas.height === h,
    { timeout: 5000 }, side.width, side.height).catch(() => {});
  const turnedBacking = await turned.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(turnedBacking[0] === side.width && turnedBacking[1] === side.height,
    'a turned page backs its canvas at the new size', turnedBacking.join('x'));
  await shows(turned, 'hub-turned', expectedShot('hub-turned', hub, 1, side), 1, side);
  await turned.close();

  // The search field raises the keyboard through the hidden text box: typed text and a
  // composition reach the app, and Enter opens the best result.
  const searching = await browser.newPage();
  await phoneView(searching);
  searching.on('pageerror', (problem) => check(false, 'search runs without errors',
    problem.message));
  await searching.goto(origin);
  await searching.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  await searching.touchscreen.tap(guideButton.x, guideButton.y);
  const searchButton = centre(hub, 'home_search_button');
  await sleep(200);
  await searching.touchscreen.tap(searchButton.x, searchButton.y);
  await searching.waitForFunction(() => document.activeElement.id === 'text-field',
    { timeout: 5000 }).catch(() => {});
  check(await searching.evaluate(() => document.activeElement.id === 'text-field'),
    'the search field puts the focus on the hidden text box, for the phone\'s keyboard');
  // A tap on the canvas, on the field, leaves the keyboard with the text box. A phone's tap
  // moves the focus to the canvas first; headless Chromium's does not, so the test does.
  await searching.evaluate(() => document.getElementById('canvas').focus());
  await searching.touchscreen.tap(180, 100);
  check(await searching.evaluate(() => document.activeElement.id === 'text-field'),
    'a tap on the canvas keeps the keyboard with the text box while the field shows');
  await searching.keyboard.type('week 1');
  // An input method composes the last character before it is typed.
  await searching.evaluate(() => {
    const field = document.getElementById('text-field');
    field.dispatchEvent(new CompositionEvent('compositionstart', { data: '' }));
    field.value = 'week 13';
    field.dispatchEvent(new CompositionEvent('compositionupdate', { data: '3' }));
    field.dispatchEvent(new InputEvent('input', { data: '3', isComposing: true }));
    field.dispatchEvent(new CompositionEvent('compositionend', { data: '3' }));
  });
  await sleep(200);
  await searching.keyboard.press('Enter');
  await shows(searching, 'search-week-13',
    expectedShot('search-week-13', [...weeks, 'click week_button_12']));
  check(await searching.evaluate(() => document.activeElement.id !== 'text-field'),
    'the text box gives the keyboard back once the search closes');
  await searching.close();
  // The phone's dark setting: the page starts in the dark theme and follows a change of it.
  const night = await browser.newPage();
  await phoneView(night);
  await night.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  await night.goto(origin);
  await night.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  await shows(night, 'start-dark', expectedShot('start-dark', [], 1, phone, ['--theme', 'dark']));
  await night.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
  await shows(night, 'start-light-again', start);
  await night.close();

  // Once its service worker is ready, the app starts again with the server gone.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const session = await page.createCDPSession();
  const manifest = await session.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && JSON.parse(manifest.data).orientation === 'portrait',
    'the manifest reads without errors', JSON.stringify(manifest.errors));
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'Chromium finds the app installable',
    JSON.stringify(installabilityErrors));
  server.kill();
  server = null;
  const offline = await browser.newPage();
  await phoneView(offline);
  offline.on('request', (request) => requests.push(request.url()));
  await offline.goto(origin);
  await offline.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 30000 });
  await shows(offline, 'start-offline', start);

  const own = ['index.html', 'guide.js', 'guide.wasm', 'guide.data'];
  const urls = own.map((file) => origin + (file === 'index.html' ? '' : file));
  check(urls.every((url) => requests.includes(url)), 'the page loads its own files',
    requests.join(' '));
  const outside = requests.filter((url) => !url.startsWith(origin));
  check(outside.length === 0, 'no request leaves the server', outside.join(' '));
}

try {
  await main();
} catch (problem) {
  check(false, 'the browser test runs to its end', problem.stack);
} finally {
  if (browser) await browser.close();
  if (server) server.kill();
  if (!failures) rmSync(work, { recursive: true, force: true });
}
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
