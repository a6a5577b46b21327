// What the browser test and the browser benchmark share: the local server of the web build,
// Debian's Chromium launched headless with nothing of its own reaching out, and the places of
// buttons from `guide layout`.
import { execFileSync, spawn } from 'node:child_process';
import { openSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

export const width = 360;
export const height = 640;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// scripts/serve-web.sh on a free port, its log in `logFile`; resolves once it answers. `cwd` is
// the folder it starts in, `files` a limit on the files it may hold open.
export async function serve(site, logFile, { cwd = process.cwd(), files = null } = {}) {
  const port = await freePort();
  const log = openSync(logFile, 'w');
  const script = join(root, 'scripts', 'serve-web.sh');
  const limit = files ? `ulimit -n ${files}; ` : '';
  const server = spawn('bash', ['-c', `${limit}exec bash "$0" "$@"`, script, '--port',
    String(port), site], { cwd, stdio: ['ignore', log, log] });
  const origin = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      await fetch(origin, { method: 'HEAD' });
      return { server, origin };
    } catch {
      await sleep(100);
    }
  }
  server.kill();
  throw new Error(`the server did not start; see ${logFile}`);
}

// A phone on a slow mobile network, as page-speed tools test one: 150 ms round trip,
// 1.6 Mbit/s down, 750 kbit/s up, and its CPU four times slower than this machine's.
export const slowPhone = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
  cpuSlowdown: 4 };

// Puts `page` on the slow phone's network and CPU, or offline; returns the DevTools session.
export async function throttle(page, { offline = false } = {}) {
  const session = await page.createCDPSession();
  const { cpuSlowdown, ...network } = slowPhone;
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline, ...network });
  await session.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  return session;
}

// Run in the page before its own scripts: notes when the poster of the first screen is painted,
// from its element timing, which carries the paint's time of presentation. (Largest contentful
// paint passes over an image that fills the viewport.)
function watchPoster() {
  window.guidePosterAt = null;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.identifier === 'poster' && window.guidePosterAt === null) {
        window.guidePosterAt = entry.renderTime || entry.startTime;
      }
    }
  }).observe({ type: 'element', buffered: true });
}

// Loads `origin` in `page` (or reloads it) and waits for the app's first frame. Returns, in
// milliseconds from the navigation, when the first screen was visible (the poster, or else the
// app's first frame) and when the app was interactive (its first frame), with the bytes that had
// arrived by then, headers included, as the page's resource timings count them.
export async function timedLoad(page, origin, { reload = false } = {}) {
  await page.evaluateOnNewDocument(watchPoster);
  const options = { waitUntil: 'domcontentloaded', timeout: 120000 };
  if (reload) await page.reload(options);
  else await page.goto(origin, options);
  await page.waitForFunction(() => guidePage.firstFrameAt !== null, { timeout: 120000 });
  return page.evaluate(() => {
    const interactive = guidePage.firstFrameAt;
    const entries = [...performance.getEntriesByType('navigation'),
      ...performance.getEntriesByType('resource')];
    const bytes = entries.filter((entry) => entry.responseEnd <= interactive)
      .reduce((sum, entry) => sum + entry.transferSize, 0);
    const visible = window.guidePosterAt === null ? interactive
      : Math.min(window.guidePosterAt, interactive);
    return { visible, interactive, bytes, poster: window.guidePosterAt !== null };
  });
}

// A first visit on the slow phone in a fresh browser context, then a second one from the
// service worker's cache, and a third offline. Returns each visit's timedLoad().
export async function slowPhoneVisits(browser, origin) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await phoneView(page);
    const session = await throttle(page);
    const first = await timedLoad(page, origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const second = await timedLoad(page, origin, { reload: true });
    const { cpuSlowdown, ...network } = slowPhone;
    await session.send('Network.emulateNetworkConditions', { offline: true, ...network });
    const offline = await timedLoad(page, origin, { reload: true });
    return { first, second, offline };
  } finally {
    await context.close();
  }
}

export function launch(profileDir) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    userDataDir: profileDir, args });
}

// A phone's GPU, as the page reads the name of what draws its WebGL: the Chromium here draws it
// with SwiftShader on the CPU, for which the app draws in software onto a 2D canvas instead,
// while a phone draws WebGL on its GPU.
export async function withPhoneGpu(page) {
  await page.evaluateOnNewDocument(() => {
    const real = WebGLRenderingContext.prototype.getParameter;
    const unmaskedRenderer = 0x9246;
    WebGLRenderingContext.prototype.getParameter = function getParameter(name) {
      return name === unmaskedRenderer ? 'a phone\'s GPU' : real.call(this, name);
    };
  });
}

// The page at 360x640 logical pixels, one pixel each, with touch and a GPU as on a phone.
export async function phoneView(page) {
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await withPhoneGpu(page);
}

export function scriptFile(dir, name, lines) {
  const file = join(dir, `${name}.script`);
  writeFileSync(file, lines.map((line) => `${line}\n`).join(''));
  return file;
}

// The centre of node `id` on the screen after `lines`, from `guide layout`'s "ID X Y W H" lines.
export function centre(guide, scene, dir, lines, id) {
  const text = execFileSync(guide, ['layout', scene, scriptFile(dir, 'layout', lines), '--size',
    `${width}x${height}`], { encoding: 'utf8' });
  for (const line of text.split('\n')) {
    const [name, x, y, w, h] = line.split(' ');
    if (name === id) return { x: +x + +w / 2, y: +y + +h / 2 };
  }
  throw new Error(`guide layout shows no ${id}`);
}
