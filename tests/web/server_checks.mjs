// scripts/serve-web.sh as a static host: each file with its type, its precompressed copy for a
// browser that accepts it, validators that make a revalidation a 304; and the refusals, tried on
// a copy of the site with a folder, a hidden file and a link out of it beside the app's files.
import { cpSync, mkdirSync, readdirSync, readFileSync, statSync, symlinkSync, writeFileSync }
  from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { serve } from './browser.mjs';

// One request with the path sent as written, unnormalised; resolves to status, headers, body.
function get(origin, path, headers = {}) {
  const { hostname, port } = new URL(origin);
  return new Promise((resolve, reject) => {
    const asked = request({ hostname, port, path, headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers,
        body: Buffer.concat(chunks) }));
    });
    asked.on('error', reject);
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
  const { server, origin } = await serve(copy, join(work, 'served.log'));
  try {
    const wasm = readFileSync(join(site, 'guide.wasm'));
    const cases = [
      ['br', 'br', readFileSync(join(site, 'guide.wasm.br'))],
      ['gzip, deflate', 'gzip', readFileSync(join(site, 'guide.wasm.gz'))],
      ['', undefined, wasm],
      ['br;q=0, gzip;q=0', undefined, wasm],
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
    ];
    for (const [path, what] of refused) {
      const answer = await get(origin, path);
      check(answer.status >= 400 && answer.status < 500 && answer.body.length === 0,
        `the server refuses ${what} (${path}: ${answer.status})`, answer.body.toString());
    }
  } finally {
    server.kill();
  }
}
