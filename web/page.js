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
  // How the code that the start does not run (the search's, the calendar's) came in, once it
  // has: 'ahead' when the page had it fetched and compiled by then, 'at once' when the app's call
  // waited for it.
  deferredCodeIn: null,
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
    fetchDeferredCode();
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

  // The reader's appointments as a file for her calendar app, a download made here from the
  // app's bytes, with no server: returns '' once the browser has taken it, or else its reason.
  // Made within the tap's user activation, as the browser asks of a download.
  download(name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'text/calendar' }));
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

// The code that the start does not run, the search's and the calendar's, in a module of its own
// (scripts/split-web.sh) that guide.js asks for when the app first calls into it: fetched and
// compiled once the app is on screen, it is there at once; before that, the call waits while it
// is fetched.
const deferredCode = { module: null };
function fetchDeferredCode() {
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch('guide.deferred.wasm'))
    : fetch('guide.deferred.wasm').then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));
  compiled.then((module) => { deferredCode.module = deferredCode.module || module; })
    .catch((problem) => console.warn('guide: the deferred code waits: ' + problem));
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: (text) => console.log(text),
  // Emscripten's own lines as the deferred code comes in are no error.
  printErr: (text) => (/^(placeholder function called|instantiated deferred module)/.test(text)
    ? console.log : console.error)(text),
  loadSplitModule(file, imports) {
    guidePage.deferredCodeIn = deferredCode.module ? 'ahead' : 'at once';
    if (!deferredCode.module) {
      const request = new XMLHttpRequest();
      request.open('GET', file, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
      if (request.status !== 200) throw new Error(`${file}: ${request.status}`);
      const bytes = Uint8Array.from(request.responseText, (c) => c.charCodeAt(0) & 0xff);
      deferredCode.module = new WebAssembly.Module(bytes);
    }
    return [new WebAssembly.Instance(deferredCode.module, imports), deferredCode.module];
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
