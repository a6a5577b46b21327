// "Add to calendar" in the web build: with a due date set by taps, the appointments page's
// button, named so in the accessibility tree, hands the browser appointments.ics as a download.
// The file, read back by a strict reader of its own here (not libical, which wrote it), holds
// each appointment still to come on the days that its weeks say, the same events as the window
// writes for the same details on the same day; and the page says where the file went, in the
// guide's words.
// Usage: node calendar_test.mjs GUIDE_BINARY SCENE SITE_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, scriptFile, serve, width } from './browser.mjs';
import { Driver, afterFrames } from './driver.mjs';

const [guide, scene, site] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'guide-web-calendar-'));
const downloads = join(work, 'downloads');
const data = join(work, 'data');
mkdirSync(downloads);
mkdirSync(data);
// Tall enough that the appointments page's button shows without scrolling.
const tall = 2400;
const today = new Date();
const iso = (d) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-` +
  String(d.getDate()).padStart(2, '0');

let failures = 0;
function check(ok, what, detail = '') {
  console.log(ok ? `ok: ${what}` : `FAIL: ${what}${detail ? `: ${detail}` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The guide's own words for a controller's text, as the scene file gives them.
function wording(name) {
  const line = readFileSync(scene, 'utf8').split('\n')
    .find((l) => l.trimStart().startsWith(`${name}: "`));
  if (!line) throw new Error(`${scene} has no ${name}`);
  return JSON.parse(line.slice(line.indexOf('"')));
}

// The accessibility tree's node of role `role` named `name`, with the centre of its element.
async function named(page, role, name) {
  const session = await page.createCDPSession();
  try {
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const node = nodes.find((n) => !n.ignored && n.role?.value === role &&
      n.name?.value === name);
    if (!node) return null;
    const { model } = await session.send('DOM.getBoxModel',
      { backendNodeId: node.backendDOMNodeId });
    const [x1, y1, , , x3, y3] = model.border;
    return { x: (x1 + x3) / 2, y: (y1 + y3) / 2 };
  } finally {
    await session.detach();
  }
}

// A reader's tap on the button the accessibility tree names so: on its element, over the canvas
// that the mirror hands the tap to.
async function tap(app, name) {
  await afterFrames(app.page, 2);
  const at = await named(app.page, 'button', name);
  if (!at) throw new Error(`the accessibility tree names no button "${name}"`);
  await app.step(`a tap on "${name}"`, (page) => page.mouse.click(at.x, at.y));
}

// An iCalendar file read strictly: CRLF line ends, no line over 75 octets, folds of one space,
// a VCALENDAR holding VERSION 2.0, a PRODID and VEVENTs alone, each of those with one UID, one
// DTSTAMP in UTC, a DTSTART and a DTEND of whole days, the end later than the start, and a
// SUMMARY, text values unescaped. Throws at the first fault, naming its line.
function readIcs(text) {
  if (!text.endsWith('\r\n')) throw new Error('the file does not end with CRLF');
  const physical = text.slice(0, -2).split('\r\n');
  const lines = [];
  physical.forEach((line, k) => {
    if (/[\r\n]/.test(line)) throw new Error(`line ${k + 1}: a bare CR or LF`);
    if (Buffer.byteLength(line, 'utf8') > 75) throw new Error(`line ${k + 1}: over 75 octets`);
    if (line.startsWith(' ')) {
      if (!lines.length) throw new Error('the file starts with a folded line');
      lines[lines.length - 1].text += line.slice(1);
    } else {
      lines.push({ text: line, at: k + 1 });
    }
  });
  const unescape = (value) => value.replace(/\\([\\;,nN])/g,
    (_, c) => (c === 'n' || c === 'N' ? '\n' : c));
  const calendar = { properties: new Map(), events: [] };
  let event = null;
  const stack = [];
  for (const { text: line, at } of lines) {
    const found = line.match(/^([A-Z-]+)((?:;[A-Z-]+=[^;:]*)*):(.*)$/);
    if (!found) throw new Error(`line ${at}: not NAME[;PARAM=VALUE]:VALUE: ${line}`);
    const [, name, params, value] = found;
    if (name === 'BEGIN' || name === 'END') {
      if (name === 'BEGIN') {
        if (stack.length !== (value === 'VCALENDAR' ? 0 : 1) ||
            !['VCALENDAR', 'VEVENT'].includes(value)) {
          throw new Error(`line ${at}: BEGIN:${value} out of place`);
        }
        stack.push(value);
        if (value === 'VEVENT') event = new Map();
      } else {
        if (stack.pop() !== value) throw new Error(`line ${at}: END:${value} ends nothing open`);
        if (value === 'VEVENT') calendar.events.push(event);
        event = null;
      }
      continue;
    }
    if (!stack.length) throw new Error(`line ${at}: ${name} outside the VCALENDAR`);
    const into = event || calendar.properties;
    if (into.has(name)) throw new Error(`line ${at}: a second ${name}`);
    into.set(name, { params, value: unescape(value) });
  }
  if (stack.length) throw new Error(`${stack.join(', ')} not ended`);
  if (calendar.properties.get('VERSION')?.value !== '2.0') throw new Error('no VERSION:2.0');
  if (!calendar.properties.has('PRODID')) throw new Error('no PRODID');
  const day = (property, k) => {
    if (!property || property.params !== ';VALUE=DATE' || !/^\d{8}$/.test(property.value)) {
      throw new Error(`event ${k + 1}: not a whole day: ${JSON.stringify(property)}`);
    }
    const v = property.value;
    return `${v.slice(0, 4)}-${v.slice(4, 6)}-${v.slice(6)}`;
  };
  return calendar.events.map((e, k) => {
    if (!/^\d{8}T\d{6}Z$/.test(e.get('DTSTAMP')?.value ?? '')) {
      throw new Error(`event ${k + 1}: no DTSTAMP in UTC`);
    }
    for (const name of ['UID', 'SUMMARY']) {
      if (!e.get(name)?.value) throw new Error(`event ${k + 1}: no ${name}`);
    }
    const read = { uid: e.get('UID').value, summary: e.get('SUMMARY').value,
      description: e.get('DESCRIPTION')?.value ?? '', start: day(e.get('DTSTART'), k),
      end: day(e.get('DTEND'), k) };
    if (read.end <= read.start) throw new Error(`event ${k + 1}: ends before it starts`);
    return read;
  });
}

// The days that an event's own words give (its weeks, "18+0 to 20+6 weeks: …", "By 10+0
// weeks: …", "From 28+0 weeks: …"), counted from the first day of the last period, 280 days
// before the due date; its end the day after its last, as in the file.
function daysOfWeeks(description, due) {
  const firstDay = new Date(`${due}T00:00:00Z`).getTime() - 280 * 86400000;
  const at = (weeks, days, more = 0) => new Date(firstDay + ((+weeks * 7) + +days + more) *
    86400000).toISOString().slice(0, 10);
  let m = description.match(/^(\d+)\+(\d) to (\d+)\+(\d) weeks/);
  if (m) return { start: at(m[1], m[2]), end: at(m[3], m[4], 1) };
  m = description.match(/^(?:By|From) (\d+)\+(\d) weeks/);
  if (m) return { start: at(m[1], m[2]), end: at(m[1], m[2], 1) };
  return null;
}

// A reader's taps in a fresh browser context: a due date, the appointments page, and "Add to
// calendar" there. `writer` is what becomes of the requests for the calendar writer's module:
// 'served', 'late' (its fetch after the first frame refused, so that the tap fetches it) or
// 'refused' (every request for it). Returns the page, its downloads and what the page said.
async function addToCalendar(writer) {
  const context = await browser.createBrowserContext();
  const folder = join(downloads, writer);
  mkdirSync(folder);
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
    eventsEnabled: true, browserContextId: context.id });
  const begun = [];
  const finished = new Promise((resolve) => {
    session.on('Browser.downloadWillBegin', (event) => begun.push(event));
    session.on('Browser.downloadProgress', (event) => {
      if (event.state === 'completed' || event.state === 'canceled') resolve(event.state);
    });
  });
  const page = await context.newPage();
  await page.setViewport({ width, height: tall, deviceScaleFactor: 1, hasTouch: true,
    isMobile: true });
  page.on('pageerror', (problem) => check(false, 'the page runs without errors', problem.message));
  if (writer !== 'served') {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const wanted = request.url().endsWith('/guide-calendar.wasm') &&
        (writer === 'refused' || request.resourceType() === 'fetch');
      if (wanted) request.abort();
      else request.continue();
    });
  }
  const app = new Driver(page);
  await app.open(origin);
  await tap(app, 'Add your due date');
  await tap(app, 'Save');
  await tap(app, 'Appointments');
  const tree = await named(page, 'button', 'Add to calendar');
  const before = await page.evaluate(() => document.getElementById('mirror').textContent);
  await tap(app, 'Add to calendar');
  const state = writer === 'refused' ? 'none' : await Promise.race([finished,
    new Promise((resolve) => { setTimeout(() => resolve('none in 20 s'), 20000); })]);
  await afterFrames(page, 2);
  const after = await page.evaluate(() => document.getElementById('mirror').textContent);
  const writerIn = await page.evaluate(() => guidePage.calendarWriterIn);
  return { context, page, folder, begun, state, tree, before, after, writerIn,
    files: readdirSync(folder).filter((f) => !f.endsWith('.crdownload')) };
}

const { server, origin } = await serve(site, join(work, 'server.log'));
const browser = await launch(join(work, 'profile'));
try {
  const said = wording('CalendarDownloaded').replace('{file}', 'appointments.ics');
  const { context, page, folder, begun, state, tree, before, after, writerIn, files } =
    await addToCalendar('served');
  check(tree !== null, 'the accessibility tree names the "Add to calendar" button');
  check(!before.includes(said), 'before the tap the page says nothing of a download');
  check(state === 'completed', 'the browser downloads the file', state);
  check(begun.length === 1 && begun[0].suggestedFilename === 'appointments.ics',
    'one download, named appointments.ics', JSON.stringify(begun.map((b) => b.suggestedFilename)));
  check(begun.length === 1 && begun[0].url.startsWith('blob:'),
    'made in the page, with no server', begun[0]?.url);
  check(files.length === 1 && files[0] === 'appointments.ics', 'the file is in the downloads',
    files.join(', '));
  check(after.includes(said), 'the page says that the browser has the file', said);
  // The writer's module is no part of the start: asked for once the app is on screen.
  const asked = await page.evaluate(() => [guidePage.firstFrameAt, performance
    .getEntriesByType('resource').filter((e) => e.name.endsWith('/guide-calendar.wasm'))
    .map((e) => e.startTime)]);
  check(asked[1].length > 0 && asked[1].every((at) => at >= asked[0]) && writerIn === 'ahead',
    'the calendar writer is fetched after the first frame, and was there for the tap',
    `${JSON.stringify(asked)} ${writerIn}`);

  // The details that the taps set, as IndexedDB keeps them, for the window to write from.
  const details = await page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onsuccess = () => {
      const db = open.result;
      const store = db.transaction(db.objectStoreNames[0]).objectStore(db.objectStoreNames[0]);
      const get = store.get('/data/guide/details');
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents)
        : null);
      get.onerror = () => resolve(null);
    };
    open.onerror = () => resolve(null);
  }));
  const due = details?.match(/due_date: (\d{4}-\d{2}-\d{2})/)?.[1];
  check(Boolean(due), 'the due date is kept', details);

  let events = [];
  try {
    events = readIcs(readFileSync(join(folder, 'appointments.ics'), 'utf8'));
    check(events.length > 0, 'the file reads back as an iCalendar file, strictly',
      `${events.length} events`);
  } catch (problem) {
    check(false, 'the file reads back as an iCalendar file, strictly', problem.message);
  }
  const offDays = events.filter((e) => {
    const weeks = daysOfWeeks(e.description, due);
    return weeks === null || weeks.start !== e.start || weeks.end !== e.end;
  });
  check(events.length > 0 && offDays.length === 0, 'each event is on the days that its weeks say',
    offDays.map((e) => `${e.summary} ${e.start} to ${e.end}: ${e.description}`).join('; '));
  const gone = events.filter((e) => e.end <= iso(today));
  check(gone.length === 0, 'each is still to come', gone.map((e) => e.summary).join(', '));

  // The window, from the same details on the same day, writes the same events beside them.
  writeFileSync(join(data, 'details'), details);
  const lines = ['frame', 'click pregnancy_appointments_button',
    'click appointments_calendar_button'];
  execFileSync(guide, ['shot', scene, scriptFile(work, 'window', lines), '--out',
    join(work, 'window.png'), '--size', `${width}x${tall}`, '--today', iso(today), '--data-dir',
    data]);
  const inWindow = readIcs(readFileSync(join(data, 'appointments.ics'), 'utf8'));
  const same = (a) => a.map(({ uid, summary, description, start, end }) =>
    JSON.stringify({ uid, summary, description, start, end }));
  check(JSON.stringify(same(events)) === JSON.stringify(same(inWindow)),
    'the same events as the window writes for the same details',
    `${events.length} in the browser's, ${inWindow.length} in the window's`);
  for (const e of events) console.log(`  ${e.start} to ${e.end}: ${e.summary}`);
  await context.close();

  // A tap before the writer's module has come in fetches it there and then.
  const late = await addToCalendar('late');
  check(late.state === 'completed' && late.writerIn === 'at once' && late.after.includes(said),
    'a tap before the writer came in fetches it there and then, and downloads the file',
    `${late.state}, ${late.writerIn}`);
  await late.context.close();

  // Where the writer cannot be had at all, nothing is downloaded and the page says so.
  const refused = await addToCalendar('refused');
  const notWritten = wording('CalendarNotWritten').split('{problem}');
  const saysNot = notWritten.every((part) => refused.after.includes(part));
  check(refused.begun.length === 0 && saysNot && !refused.after.includes(said),
    'without the writer nothing is downloaded, and the page says that nothing was added',
    `${refused.begun.length} downloads`);
  await refused.context.close();
} finally {
  await browser.close();
  server.kill();
}
if (failures === 0) rmSync(work, { recursive: true, force: true });
process.exit(failures === 0 ? 0 : 1);
