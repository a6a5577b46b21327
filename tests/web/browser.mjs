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

// scripts/serve-web.sh on a free port, its log in `logFile`; resolves once it answers.
export async function serve(site, logFile) {
  const port = await freePort();
  const log = openSync(logFile, 'w');
  const script = join(root, 'scripts', 'serve-web.sh');
  const server = spawn('bash', [script, '--port', String(port), site],
    { stdio: ['ignore', log, log] });
  const origin = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      const answer = await fetch(`${origin}guide.wasm`, { method: 'HEAD' });
      return { server, origin, wasmType: answer.headers.get('content-type') };
    } catch {
      await sleep(100);
    }
  }
  server.kill();
  throw new Error(`the server did not start; see ${logFile}`);
}

export function launch(profileDir) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    userDataDir: profileDir, args });
}

// The page at 360x640 logical pixels, one pixel each, with touch as on a phone.
export async function phoneView(page) {
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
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
