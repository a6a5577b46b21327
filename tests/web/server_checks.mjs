// scripts/serve-web.sh as a static host: each file with its type, its precompressed copy for a
// browser that accepts it, validators that make a revalidation a 304; and the refusals, tried on
// a copy of the site with a folder, a hidden file and links out of it beside the app's files; a
// server that keeps answering while idle connections pile up, and a command line that is
// refused in one line.
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync,
  writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, sleep } from './browser.mjs';

const script = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts',
  'serve-web.sh');

// `count` connections to `origin` that send nothing, each one's `closed` flag kept up to date;
// opened ten at a time, so that the server takes each batch in before the next comes.
async function idleConnections(origin, count) {
  const { hostname, port } = new URL(origin);
  const held = [];
  while (held.length < count) {
    const batch = Array.from({ length: Math.min(10, count - held.length) }, () => {
      const socket = connect({ host: hostname, port: +port });
      const one = { socket, closed: false };
      socket.on('error', () => { one.closed = true; });
      socket.on('close', () => { one.closed = true; });
      socket.on('data', () => {});
      held.push(one);
      // A server that takes no more is given two seconds.
      return Promise.race([new Promise((resolve) => {
        socket.on('connect', resolve);
        socket.on('error', resolve);
      }), sleep(2000)]);
    });
    await Promise.all(batch);
    await sleep(50);
  }
  return held;
}

// One request with the path sent as written, unnormalised; resolves to status, headers, body,
// or status 0 and the error when no answer came.
function get(origin, path, headers = {}) {
  const { hostname, port } = new URL(origin);
  return new Promise((resolve) => {
    const asked = request({ hostname, port, path, headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers,
        body: Buffer.concat(chunks) }));
    });
    asked.on('error', (error) => resolve({ status: 0, headers: {}, body: Buffer.alloc(0),
      error }));
    asked.end();
  });
}

export async function serverChecks(site, work, check) {
  const entries = readdirSync(site);
  const folders = entries.filter((name) => statSync(join(site, name)).isDirectory());
  check(folders.length === 0 && !entries.includes('CMakeCache.txt'),
    'the built site holds the app\'s files and no build tree', entries.join(' '));

  const copy = join(work, 'served');
  cpSync(site, copy, { recursive: true });
  mkdirSync(join(copy, 'inner'));
  writeFileSync(join(copy, 'inner', 'note.txt'), 'inner\n');
  writeFileSync(join(copy, '.hidden'), 'hidden\n');
  writeFileSync(join(work, 'outside.txt'), 'outside\n');
  symlinkSync(join(work, 'outside.txt'), join(copy, 'outside.txt'));
  // A precompressed copy that links out of the folder: the file beside it is sent instead.
  writeFileSync(join(work, 'outside.gz'), 'outside, compressed\n');
  rmSync(join(copy, 'guide.js.gz'));
  symlinkSync(join(work, 'outside.gz'), join(copy, 'guide.js.gz'));
  const { server, origin } = await serve(copy, join(work, 'served.log'));
  try {
    const wasm = readFileSync(join(site, 'guide.wasm'));
    const cases = [
      ['br', 'br', readFileSync(join(site, 'guide.wasm.br'))],
      ['gzip, deflate', 'gzip', readFileSync(join(site, 'guide.wasm.gz'))],
      ['', undefined, wasm],
      ['br;q=0, gzip;q=0', undefined, wasm],
      // A q that is not a q-value counts as absent.
      ['gzip;q=1.2.3', 'gzip', readFileSync(join(site, 'guide.wasm.gz'))],
      ['br;q=abc, gzip', 'br', readFileSync(join(site, 'guide.wasm.br'))],
      ['br;q=0.5000, gzip;q=', 'br', readFileSync(join(site, 'guide.wasm.br'))],
    ];
    for (const [accept, coding, bytes] of cases) {
      const answer = await get(origin, '/guide.wasm', { 'Accept-Encoding': accept });
      check(answer.status === 200 && answer.headers['content-type'] === 'application/wasm' &&
        answer.headers['content-encoding'] === coding && answer.body.equals(bytes),
      `the server sends guide.wasm ${coding ?? 'uncompressed'} to "Accept-Encoding: ${accept}"`,
      `${answer.status} ${JSON.stringify(answer.headers)}`);
    }
    const types = { '/': 'text/html; charset=utf-8', '/guide.js': 'text/javascript; charset=utf-8',
      '/manifest.webmanifest': 'application/manifest+json', '/icon-192.png': 'image/png' };
    for (const [path, type] of Object.entries(types)) {
      const answer = await get(origin, path);
      check(answer.status === 200 && answer.headers['content-type'] === type,
        `the server sends ${path} as ${type}`,
        `${answer.status} ${answer.headers['content-type']}`);
    }
    const linkedOut = await get(origin, '/guide.js', { 'Accept-Encoding': 'gzip' });
    check(linkedOut.status === 200 && linkedOut.headers['content-encoding'] === undefined &&
      linkedOut.body.equals(readFileSync(join(site, 'guide.js'))),
    'the server sends guide.js itself when its .gz copy links out of the folder',
    `${linkedOut.status} ${linkedOut.headers['content-encoding']} ${linkedOut.body.length} bytes`);

    const worker = await get(origin, '/sw.js', { 'Accept-Encoding': 'br' });
    const again = await get(origin, '/sw.js',
      { 'Accept-Encoding': 'br', 'If-None-Match': worker.headers.etag });
    check(worker.headers['cache-control'] === 'no-cache' && again.status === 304 &&
      again.body.length === 0, 'the service worker revalidates, unchanged, as a 304',
    `${worker.headers['cache-control']} ${worker.headers.etag} then ${again.status}`);

    const refused = [
      ['/inner/', 'a folder\'s listing'],
      ['/inner', 'a folder'],
      ['/inner/note.txt', 'a file in a folder'],
      ['/inner%2Fnote.txt', 'an encoded slash'],
      ['/inner%2fnote.txt', 'an encoded slash in lower case'],
      ['/inner%5Cnote.txt', 'an encoded backslash'],
      ['/..%2Foutside.txt', 'an encoded climb out of the folder'],
      ['/../outside.txt', 'a climb out of the folder'],
      ['/outside.txt', 'a link out of the folder'],
      ['/.hidden', 'a hidden file'],
      ['/guide.wasm.br', 'a precompressed copy by its own name'],
      ['index.html', 'a path without its leading slash'],
      ['xindex.html', 'a path whose first letter is not a slash'],
    ];
    for (const [path, what] of refused) {
      const answer = await get(origin, path);
      check(answer.status >= 400 && answer.status < 500 && answer.body.length === 0,
        `the server refuses ${what} (${path}: ${answer.status})`, answer.body.toString());
    }
  } finally {
    server.kill();
  }

  // Idle connections past what the server may hold open: it goes on answering, and closes them
  // after its timeout.
  const few = await serve(copy, join(work, 'idle.log'), { files: 256 });
  try {
    const idle = await idleConnections(few.origin, 300);
    const started = Date.now();
    const answer = await Promise.race([get(few.origin, '/'), sleep(5000).then(() => null)]);
    check(answer && answer.status === 200,
      'the server answers with 300 idle connections open and room for 256 files',
      answer ? `${answer.status} after ${Date.now() - started} ms` : 'no answer in 5 s');
    await sleep(12000);
    const open = idle.filter((held) => !held.closed).length;
    check(open === 0, 'the server closes connections that send nothing within 12 s',
      `${open} of 300 still open`);
    idle.forEach((held) => held.socket.destroy());
  } finally {
    few.server.kill();
  }

  // A bad command line, and a folder named from where the server starts.
  for (const [port, what] of [['abc', 'a word'], ['99999', 'a number past 65535'], ['', 'none']]) {
    const run = spawnSync('bash', [script, '--port', port, site], { encoding: 'utf8' });
    check(run.status === 2 &&
      run.stderr === `serve-web.sh: --port takes a number from 1 to 65535, not '${port}'\n`,
    `the server refuses a port that is ${what} in one line`, `${run.status} ${run.stderr}`);
  }
  let relative = null;
  try {
    relative = await serve('served', join(work, 'relative.log'), { cwd: work });
    const answer = await get(relative.origin, '/');
    check(answer.status === 200 && answer.body.equals(readFileSync(join(site, 'index.html'))),
      'the server serves a folder named relative to where it starts', `${answer.status}`);
  } catch (problem) {
    check(false, 'the server serves a folder named relative to where it starts', problem.message);
  } finally {
    relative?.server.kill();
  }
}
