// The page around the app: the Emscripten module's settings, the history entry that turns the
// browser's Back into the app's back key, the closing notice, and the service worker.
'use strict';

const guidePage = {
  // performance.now() of the first paint and of the latest, and how long the app worked on the
  // latest (handling the events, laying out, drawing); read by the browser test and benchmark.
  firstFrameAt: null,
  lastPaintAt: null,
  lastPaintWork: null,
  paints: 0,
  // The input events the app has handled, and how many of them ended a gesture (a release, a
  // key): a driver of the page waits on these to know that its input was taken.
  inputs: 0,
  gestureEnds: 0,
  // How long each piece of the start took, in milliseconds, in order; read by the benchmark.
  pieces: [],
  piece(index, ms) {
    this.pieces[index] = ms;
  },
  // The app's exit status once it has ended.
  exitStatus: null,
  // How the search's code came in, once it has: 'ahead' when the page had it fetched and
  // compiled by then, 'at once' when the app's call waited for it. The same of the calendar
  // file's writer.
  searchCodeIn: null,
  calendarWriterIn: null,
  // Whether the app's search field shows, and so the hidden text box should have the keyboard.
  fieldOpen: false,

  painted(count, workMs) {
    this.paints = count;
    this.lastPaintAt = performance.now();
    this.lastPaintWork = workMs;
    if (this.firstFrameAt !== null) return;
    this.firstFrameAt = this.lastPaintAt;
    // In the same task as the frame's drawing, so that the browser shows the two together.
    document.getElementById('loading').hidden = true;
    document.getElementById('poster').hidden = true;
    console.log('guide: first frame');
    searchCode.fetch();
    calendarWriter.fetch();
    keepOffline();
  },

  took(inputs, gestureEnds) {
    this.inputs = inputs;
    this.gestureEnds = gestureEnds;
  },

  // The app's search field opened or closed: the hidden text box takes the keyboard, or gives it
  // back to the canvas.
  textField(open) {
    const field = document.getElementById('text-field');
    this.fieldOpen = open;
    field.value = '';
    if (open) {
      field.focus({ preventScroll: true });
    } else {
      field.blur();
      document.getElementById('canvas').focus({ preventScroll: true });
    }
  },

  // Whether the browser's WebGL is drawn by the CPU (SwiftShader, Mesa's llvmpipe), as where
  // there is no GPU: each frame then goes through the GPU process and is read back to be
  // composited, which costs more than the app drawing it in software onto a 2D canvas. Asked of a
  // context of its own, as small as can be and let go at once.
  webglOnCpu() {
    const probe = Object.assign(document.createElement('canvas'), { width: 1, height: 1 });
    const gl = probe.getContext('webgl', { alpha: false, antialias: false, depth: false });
    if (!gl) return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    gl.getExtension('WEBGL_lose_context')?.loseContext();
    return /SwiftShader|llvmpipe|softpipe/i.test(renderer) ? 1 : 0;
  },

  // The phone's dark setting, which the app follows from the start and on every change.
  darkScheme: window.matchMedia('(prefers-color-scheme: dark)'),
  prefersDark() {
    return this.darkScheme.matches ? 1 : 0;
  },

  // A link that a tap reached, still within the tap's user activation: a number goes to the
  // phone's dialer, a page opens in a new tab that cannot reach back into this one.
  openLink(link) {
    console.log('guide: link ' + link);
    if (link.startsWith('tel:')) {
      window.location.href = link;
    } else if (link.startsWith('https://')) {
      window.open(link, '_blank', 'noopener,noreferrer');
    }
  },

  // The reader's appointments as a file for her calendar app: the app's events, written by the
  // calendar writer's module and handed to the browser as a download made here, with no server,
  // within the tap's user activation as the browser asks of a download. Returns '' once the
  // browser has taken it, or else the reason.
  downloadCalendar(name, events, now) {
    try {
      const text = calendarWriter.text(events, now);
      const url = URL.createObjectURL(new Blob([text], { type: 'text/calendar' }));
      const link = Object.assign(document.createElement('a'), { href: url, download: name });
      document.body.append(link);
      link.click();
      link.remove();
      // A browser may read the file after the click's task; the address is let go well after.
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      console.log('guide: download ' + name);
      return '';
    } catch (problem) {
      return String(problem && problem.message ? problem.message : problem);
    }
  },

  // A page cannot close its own tab: it says so instead.
  closed(status) {
    this.exitStatus = status;
    window.removeEventListener('popstate', onBack);
    document.getElementById('canvas').hidden = true;
    document.getElementById('loading').hidden = true;
    document.getElementById('poster').hidden = true;
    const notice = document.getElementById('closed');
    if (status !== 0) {
      notice.textContent = 'The guide stopped with an error. Reload the page to start again.';
    }
    notice.hidden = false;
    console.log('guide: closed ' + status);
  },
};

// The app keeps one history entry above the page's own: Back pops it, the app gets its back key,
// and the entry goes back on for the next time.
function onBack() {
  history.pushState({ guide: 'app' }, '');
  if (Module.calledRun) Module._guide_back();
}
history.replaceState({ guide: 'page' }, '');
history.pushState({ guide: 'app' }, '');
window.addEventListener('popstate', onBack);
guidePage.darkScheme.addEventListener('change', (change) => {
  if (Module.calledRun) Module._guide_theme(change.matches ? 1 : 0);
});
// A query that holds at the page's pixel ratio alone, asked again at each change of it: a zoom
// usually resizes the page too, a move to another screen need not.
(function watchPixelRatio() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    if (Module.calledRun) Module._guide_pixel_ratio_changed();
    watchPixelRatio();
  }, { once: true });
})();

// The text box sends its whole text at each change, with whether a composition is under way.
// Its keys stay its own, except those the app acts on: Enter opens the best result, Tab moves the
// focus over the results, Escape is the back key.
(() => {
  const field = document.getElementById('text-field');
  let composing = false;
  const send = () => {
    if (!Module.calledRun) return;
    Module.ccall('guide_search_text', null, ['string', 'number'], [field.value, composing ? 1 : 0]);
  };
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionupdate', () => setTimeout(send));
  field.addEventListener('compositionend', () => { composing = false; send(); });
  field.addEventListener('input', send);
  // A tap on the canvas takes the focus from the text box, and a phone its keyboard: while the
  // field shows, the box takes it back, within the tap, as a phone asks.
  document.getElementById('canvas').addEventListener('pointerup', () => {
    if (guidePage.fieldOpen) field.focus({ preventScroll: true });
  });
  const appKeys = ['Enter', 'Tab', 'Escape', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown'];
  for (const type of ['keydown', 'keypress', 'keyup']) {
    field.addEventListener(type, (event) => {
      if (!appKeys.includes(event.key) || event.isComposing) event.stopPropagation();
      if (event.key === 'Tab') event.preventDefault();
    });
  }
})();

// A module that the start does not run: fetched and compiled once the app is on screen, it is
// there at once when first asked for; before that, the call waits while it is fetched.
function laterModule(file) {
  const later = {
    module: null,
    fetch() {
      const compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch(file))
        : fetch(file).then((response) => response.arrayBuffer())
          .then((bytes) => WebAssembly.compile(bytes));
      compiled.then((module) => { later.module = later.module || module; })
        .catch((problem) => console.warn(`guide: ${file} waits: ${problem}`));
    },
    // The module, and whether it was there 'ahead' or came 'at once'.
    now() {
      if (later.module) return [later.module, 'ahead'];
      const request = new XMLHttpRequest();
      request.open('GET', file, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
      if (request.status !== 200) throw new Error(`${file}: ${request.status}`);
      const bytes = Uint8Array.from(request.responseText, (c) => c.charCodeAt(0) & 0xff);
      later.module = new WebAssembly.Module(bytes);
      return [later.module, 'at once'];
    },
  };
  return later;
}

// The search's code, and the app's side of "Add to calendar", split from the rest of the app's
// (scripts/split-web.sh), which guide.js asks for when the app first calls into it.
const searchCode = laterModule('guide.deferred.wasm');

// The calendar file's writer (web/calendar_writer/), a module of its own with no runtime around
// it: the few system calls that its C library makes, for files and the environment, which it has
// no use for here, are refused.
const calendarWriter = Object.assign(laterModule('guide-calendar.wasm'), {
  exports: null,
  // The file's bytes from the events' as web::DownloadCalendar lays them out.
  text(events, now) {
    if (!this.exports) {
      const [module, how] = this.now();
      guidePage.calendarWriterIn = how;
      const refuse = new Proxy({}, { get: () => () => 52 });
      const instance = new WebAssembly.Instance(module,
        { wasi_snapshot_preview1: refuse, env: new Proxy({}, { get: () => () => -52 }) });
      instance.exports._initialize();
      this.exports = instance.exports;
    }
    const writer = this.exports;
    const at = writer.malloc(events.length);
    new Uint8Array(writer.memory.buffer).set(events, at);
    const file = writer.calendar_writer_text(at, events.length, now);
    writer.free(at);
    const memory = new Uint8Array(writer.memory.buffer);
    return memory.slice(file, memory.indexOf(0, file));
  },
});

var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  // Emscripten's own lines as the search's code comes in are no error.
  printErr: (text) => (/^(placeholder function called|instantiated deferred module)/.test(text)
    ? console.log : console.error)(text),
  loadSplitModule(file, imports) {
    const [module, how] = searchCode.now();
    guidePage.searchCodeIn = how;
    return [new WebAssembly.Instance(module, imports), module];
  },
};

// The service worker's copy of the app is fetched once the app is on screen, so that it does
// not share a slow connection with the files the first screen waits for.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((problem) => {
    console.warn('guide: no offline copy: ' + problem);
  });
}
