// The web build in headless Chromium at 360x640: the first frame, a touch tap and a mouse click,
// the browser's Back up a screen at a time and the quit prompt on the main menu, each compared with `guide shot` of the same steps, and
// each input waited on until the app reports it taken; a touch drag that scrolls; leaving shows
// the closing notice; a page turned on its side is laid out again at its new size, and a zoomed
// one drawn again at its new pixel ratio; where WebGL is drawn on the CPU, the app draws in
// software; the search field takes typed and composed text through a hidden text box, and the
// search's code comes after the first frame, or when first asked for; the phone's dark setting
// is followed; it is installable; a slow phone's
// visits, timed; the app starts and takes a tap from its service worker's cache with the server
// gone; no request leaves the server; and the server's own checks (server_checks.mjs).
// Usage: node web_test.mjs GUIDE_BINARY SCENE SITE_DIR FONT_DIR (the fonts the site packs)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { centre as layoutCentre, height, launch, phoneView, scriptFile, serve, slowPhoneVisits,
  throttle, width, withPhoneGpu } from './browser.mjs';
import { Driver, afterFrames, started } from './driver.mjs';
import { serverChecks } from './server_checks.mjs';

const [guide, scene, site, fontDir] = process.argv.slice(2);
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

// The fonts that the site packs, cut down to the characters the app shows, draw the guide's
// screens as the whole fonts do, pixel for pixel: guide shot with each, through a fontconfig
// that knows only the cut-down ones.
function sameWithPackedFonts(screens) {
  const config = join(work, 'fonts.conf');
  writeFileSync(config, `<?xml version="1.0"?>\n<fontconfig><dir>${fontDir}</dir>` +
    `<cachedir>${join(work, 'fontconfig')}</cachedir></fontconfig>\n`);
  const packed = { ...process.env, FONTCONFIG_FILE: config };
  for (const [name, lines] of Object.entries(screens)) {
    const script = scriptFile(work, `fonts-${name}`, lines);
    const shot = (out, env) => execFileSync(guide, ['shot', scene, script, '--out', out,
      '--size', `${width}x${height}`, '--scale', '2'],
    { env, stdio: ['ignore', 'ignore', 'inherit'] });
    const whole = join(work, `fonts-${name}-whole.png`);
    const cut = join(work, `fonts-${name}-packed.png`);
    shot(whole, process.env);
    shot(cut, packed);
    const count = differing(whole, cut, '0');
    check(count === 0,
      `the packed fonts draw ${name} as the whole ones do (${count} pixels differ)`);
  }
}

function differing(actual, expected, tolerance = fuzz) {
  try {
    execFileSync('compare', ['-metric', 'AE', '-fuzz', tolerance, actual, expected, 'null:'],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (problem) {
    const count = parseFloat(String(problem.stderr));
    if (Number.isNaN(count)) throw new Error(`compare failed: ${problem.stderr}`);
    return count;
  }
}

// The page as it shows, at its own size: a capture beyond the viewport would resize the page for
// a moment, and a resize clears a canvas until the app draws again.
async function canvasShot(page, name, size = phone) {
  const file = join(work, `${name}-page.png`);
  await page.screenshot({ path: file, clip: { x: 0, y: 0, ...size },
    captureBeyondViewport: false });
  return file;
}

// Waits until the app has painted nothing new for a few of the browser's frames, so that what a
// screenshot shows is the app's answer and not a frame on its way to it.
function settled(page) {
  return page.waitForFunction(() => {
    const seen = window.guideSettling;
    if (!seen || seen.paints !== guidePage.paints) {
      window.guideSettling = { paints: guidePage.paints, frames: 0 };
      return false;
    }
    if (++seen.frames < 5) return false;
    window.guideSettling = null;
    return true;
  }, { timeout: 20000, polling: 'raf' });
}

// Waits until the page shows `expected`, give or take antialiasing: each look after the app has
// settled, a few looks at most.
async function shows(page, name, expected, scale = 1, size = phone) {
  const allowed = allowedDiffering * scale * scale;
  let count = Infinity;
  for (let i = 0; i < 5 && count > allowed; i++) {
    await settled(page);
    count = differing(await canvasShot(page, name, size), expected);
  }
  const ok = count <= allowed;
  return check(ok, `the page shows ${name} as guide shot draws it (${count} pixels differ)`,
    `at most ${allowed} may; see ${work}`);
}

// A first visit on the slow phone, filmed: from the first frame the browser presents that shows
// the start screen (the poster, before the app's first frame) to the app settled after its own
// first frame, every frame shows the start screen as guide shot draws it: no flash, no jump.
async function posterHandover(origin, expected) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await phoneView(page);
    const session = await throttle(page);
    const frames = [];
    session.on('Page.screencastFrame', ({ data, sessionId, metadata }) => {
      frames.push({ data, at: metadata.timestamp * 1000 });
      session.send('Page.screencastFrameAck', { sessionId }).catch(() => {});
    });
    await session.send('Page.startScreencast', { format: 'png', everyNthFrame: 1 });
    await page.goto(origin, { waitUntil: 'domcontentloaded', timeout: 120000 });
    await started(page);
    await settled(page);
    await afterFrames(page, 10);
    await session.send('Page.stopScreencast');
    const firstFrameAt = await page.evaluate(() => performance.timeOrigin + guidePage.firstFrameAt);
    let shown = null;
    let worst = 0;
    frames.forEach((frame, i) => {
      const file = join(work, `handover-${String(i).padStart(3, '0')}.png`);
      writeFileSync(file, Buffer.from(frame.data, 'base64'));
      const count = differing(file, expected);
      if (shown === null && count <= allowedDiffering) shown = frame;
      if (shown !== null) worst = Math.max(worst, count);
    });
    check(shown !== null && shown.at < firstFrameAt,
      'the poster shows the start screen before the app\'s first frame',
      shown ? `${(firstFrameAt - shown.at).toFixed(0)} ms before`
        : `none of ${frames.length} frames`);
    check(shown !== null && worst <= allowedDiffering,
      `every frame from the poster to the app shows the start screen (at worst ${worst} pixels ` +
      `differ, ${frames.length} frames)`, `at most ${allowedDiffering} may; see ${work}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const start = expectedShot('start', []);
  const hub = ['click main_guide_button'];
  const weeks = [...hub, 'click week_by_week_button'];
  // Back goes up a screen at a time; only the main menu, which has no way back, asks to leave.
  const prompt = ['back'];
  const weeksShot = expectedShot('weeks', weeks);
  const hubShot = expectedShot('hub', hub);
  const promptShot = expectedShot('prompt', prompt);
  const centre = (lines, id) => layoutCentre(guide, scene, work, lines, id);
  const guideButton = centre([], 'main_guide_button');
  const weeksButton = centre(hub, 'week_by_week_button');
  const stayButton = centre(prompt, 'quit_stay_button');
  const leaveButton = centre(prompt, 'quit_leave_button');

  sameWithPackedFonts({ start: [], weeks, 'week-12': [...weeks, 'click week_button_11'],
    prompt, diet: ['click main_diet_button'], about: ['click main_about_button'] });
  await serverChecks(site, work, check);
  const served = await serve(site, join(work, 'server.log'));
  server = served.server;
  const { origin } = served;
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

  const app = new Driver(page);
  await app.open(origin);
  check(true, 'the first frame is presented');
  await shows(page, 'start', start);

  const tap = ({ x, y }) => (p) => p.touchscreen.tap(x, y);
  const click = ({ x, y }) => (p) => p.mouse.click(x, y);
  const back = (p) => p.evaluate(() => history.back());
  await app.step('a touch tap on the guide', tap(guideButton));
  await app.step('a mouse click on week by week', click(weeksButton));
  await shows(page, 'weeks', weeksShot);

  await app.step('the browser\'s Back', back);
  await shows(page, 'hub', hubShot);
  await app.step('the browser\'s Back on the topic list', back);
  await shows(page, 'start-again', start);
  await app.step('the browser\'s Back on the main menu', back);
  await shows(page, 'prompt', promptShot);
  await app.step('a touch tap on stay', tap(stayButton));
  await shows(page, 'start-after-stay', start);
  await app.step('a touch tap on the guide again', tap(guideButton));
  await app.step('a mouse click on week by week again', click(weeksButton));
  await shows(page, 'weeks-again', weeksShot);

  // A finger dragged up scrolls the page under a header that stays.
  await app.step('a touch drag up', async (p) => {
    await p.touchscreen.touchStart(180, 500);
    for (let y = 480; y >= 200; y -= 20) await p.touchscreen.touchMove(180, y);
    await p.touchscreen.touchEnd();
  });
  await settled(page);
  const scrolled = await canvasShot(page, 'scrolled');
  const header = (file) => {
    const out = join(work, `${file.endsWith('expected.png') ? 'expected' : 'page'}-header.png`);
    execFileSync('/usr/bin/convert', [file, '-crop', `${width}x56+0+0`, out]);
    return out;
  };
  check(differing(scrolled, weeksShot) > allowedDiffering * 4, 'a touch drag scrolls the page');
  check(differing(header(scrolled), header(weeksShot)) <= allowedDiffering,
    'the header stays where it is while the page scrolls');

  for (const screen of ['the week index', 'the topic list', 'the main menu']) {
    await app.step(`the browser's Back on ${screen}`, back);
  }
  await shows(page, 'prompt-again', promptShot);
  await app.step('a mouse click on leave', click(leaveButton));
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
  await withPhoneGpu(sharp);
  await new Driver(sharp).open(origin);
  const backing = await sharp.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(backing[0] === 2 * width && backing[1] === 2 * height,
    'the canvas is backed by device pixels at DPR 2', backing.join('x'));
  await shows(sharp, 'start-dpr2', expectedShot('start-dpr2', [], 2), 2);
  await sharp.close();

  // Where the browser draws WebGL on the CPU, as this one does unless told of a GPU, the app
  // draws in software onto a 2D canvas: the start screen as guide shot draws it, which draws in
  // software too (its blending rounds a shade apart, within 1 %), and taps answered.
  const cpu = await browser.newPage();
  await cpu.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  const inSoftware = new Driver(cpu);
  await inSoftware.open(origin);
  check(await cpu.evaluate(() => Module.canvas.getContext('2d') !== null),
    'with WebGL drawn on the CPU, the app draws onto a 2D canvas');
  await settled(cpu);
  const softwareCount = differing(await canvasShot(cpu, 'start-software'), start, '1%');
  check(softwareCount === 0,
    `drawn in software, the start screen is guide shot's (${softwareCount} pixels differ)`);
  await inSoftware.step('a touch tap on the guide, drawn in software', tap(guideButton));
  await inSoftware.step('a mouse click on week by week, drawn in software', click(weeksButton));
  await shows(cpu, 'weeks-software', weeksShot);
  await cpu.close();

  // A phone turned on its side: the page takes the new size and the guide is laid out again at
  // it, on the screen it was on.
  const turned = await browser.newPage();
  await phoneView(turned);
  const turnedApp = new Driver(turned);
  await turnedApp.open(origin);
  await turnedApp.step('a touch tap on the guide', tap(guideButton));
  const side = { width: height, height: width };
  await turned.setViewport({ ...side, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await turned.waitForFunction((w, h) => Module.canvas.width === w && Module.canvas.height === h,
    { timeout: 20000, polling: 'raf' }, side.width, side.height).catch(() => {});
  const turnedBacking = await turned.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(turnedBacking[0] === side.width && turnedBacking[1] === side.height,
    'a turned page backs its canvas at the new size', turnedBacking.join('x'));
  await shows(turned, 'hub-turned', expectedShot('hub-turned', hub, 1, side), 1, side);
  // Zoomed to 200 %, as a browser does it: the page has half the CSS pixels each way, each of two
  // device pixels, and the guide is laid out at the new size and drawn at the new ratio.
  const zoomed = { width: side.width / 2, height: side.height / 2 };
  const paintsBefore = await turned.evaluate(() => guidePage.paints);
  await turned.setViewport({ ...zoomed, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await turned.waitForFunction((before) => guidePage.paints > before,
    { timeout: 20000, polling: 'raf' }, paintsBefore).catch(() => {});
  await shows(turned, 'hub-zoomed', expectedShot('hub-zoomed', hub, 2, zoomed), 2, zoomed);
  const zoomedBacking = await turned.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(zoomedBacking[0] === side.width && zoomedBacking[1] === side.height,
    'a zoomed page backs its canvas at the new pixel ratio', zoomedBacking.join('x'));
  await turned.close();

  // The search field raises the keyboard through the hidden text box: typed text and a
  // composition reach the app, and Enter opens the best result.
  const searching = await browser.newPage();
  await phoneView(searching);
  searching.on('pageerror', (problem) => check(false, 'search runs without errors',
    problem.message));
  const searchApp = new Driver(searching);
  await searchApp.open(origin);
  check(await searching.evaluate(() => guidePage.searchCodeIn === null),
    'the start runs none of the search\'s code, which comes after the first frame');
  await searchApp.step('a touch tap on the guide', tap(guideButton));
  await searchApp.step('a touch tap on the search button', tap(centre(hub, 'home_search_button')));
  await searching.waitForFunction(() => document.activeElement.id === 'text-field',
    { timeout: 5000 }).catch(() => {});
  check(await searching.evaluate(() => document.activeElement.id === 'text-field'),
    'the search field puts the focus on the hidden text box, for the phone\'s keyboard');
  // A tap on the canvas, on the field, leaves the keyboard with the text box. A phone's tap
  // moves the focus to the canvas first; headless Chromium's does not, so the test does.
  await searching.evaluate(() => document.getElementById('canvas').focus());
  await searchApp.step('a touch tap on the search field', tap({ x: 180, y: 100 }));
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
  // The text box hands the app each change at once, before the key below reaches it.
  await searching.keyboard.press('Enter');
  await shows(searching, 'search-week-13',
    expectedShot('search-week-13', [...weeks, 'click week_button_12']));
  check(await searching.evaluate(() => document.activeElement.id !== 'text-field'),
    'the text box gives the keyboard back once the search closes');
  const searchCodeIn = await searching.evaluate(() => guidePage.searchCodeIn);
  check(searchCodeIn === 'ahead', 'the search\'s code was fetched ahead of the search',
    String(searchCodeIn));
  await searching.close();

  // A search before the search's code has come in waits for it, and answers.
  const early = await browser.createBrowserContext();
  const waiting = await early.newPage();
  await phoneView(waiting);
  await waiting.setRequestInterception(true);
  waiting.on('request', (request) => {
    const ahead = request.url().endsWith('/guide.deferred.wasm') &&
      request.resourceType() === 'fetch';
    if (ahead) request.abort();
    else request.continue();
  });
  const waitingApp = new Driver(waiting);
  await waitingApp.open(origin);
  await waitingApp.step('a touch tap on the guide', tap(guideButton));
  await waitingApp.step('a touch tap on the search button',
    tap(centre(hub, 'home_search_button')));
  await waiting.keyboard.type('week 13');
  await waiting.keyboard.press('Enter');
  await shows(waiting, 'search-week-13-waited',
    expectedShot('search-week-13', [...weeks, 'click week_button_12']));
  const waited = await waiting.evaluate(() => guidePage.searchCodeIn);
  check(waited === 'at once', 'a search before its code came in fetched it there and then',
    String(waited));
  await early.close();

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

  await posterHandover(origin, start);

  // A slow phone's first visit, second and offline, as the benchmark times them; printed only,
  // since this machine's load moves them and the benchmark is where they are judged.
  const visits = await slowPhoneVisits(browser, origin);
  const figure = ({ visible, interactive, bytes }) =>
    `visible ${visible.toFixed(0)} ms, interactive ${interactive.toFixed(0)} ms, ${
      (bytes / 1000).toFixed(0)} KB before`;
  console.log(`  on a slow phone: first visit ${figure(visits.first)}; second ${
    figure(visits.second)}; offline ${figure(visits.offline)}`);

  server.kill();
  server = null;
  const offline = await browser.newPage();
  await phoneView(offline);
  offline.on('request', (request) => requests.push(request.url()));
  const offlineApp = new Driver(offline);
  await offlineApp.open(origin);
  await shows(offline, 'start-offline', start);
  await offlineApp.step('a touch tap on the guide, offline', tap(guideButton));
  await offlineApp.step('a mouse click on week by week, offline', click(weeksButton));
  await shows(offline, 'weeks-offline', weeksShot);

  const own = ['index.html', 'guide.js', 'guide.wasm', 'guide.data'];
  const urls = own.map((file) => origin + (file === 'index.html' ? '' : file));
  check(urls.every((url) => requests.includes(url)), 'the page loads its own files',
    requests.join(' '));
  const outside = requests.filter((url) => !url.startsWith(origin));
  check(outside.length === 0, 'no request leaves the server', outside.join(' '));
  const resent = [app, turnedApp, offlineApp].reduce((sum, driver) => sum + driver.resent, 0);
  console.log(`  inputs the app never saw and were sent again: ${resent}`);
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
