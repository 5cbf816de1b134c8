// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: starts it once the window's font is there, opens the inputs of
// a shared address, keeps the address up to date, and offers zarvento.batch()
// and zarvento.plotPng() for checking. Nothing from the address or the program is ever read as
// markup: texts go in as textContent or values. A module: the one name it gives the page is
// `zarvento`. When the program cannot start, the page says why in place of "Caricamento…".

var INPUTS = ['IntensitaA', 'AngoloA', 'IntensitaB', 'AngoloB'];

// "#a=120,20&b=80,60": four whole numbers in the 32-bit range, then, where the plot was shown
// so, "&view=fit" (fitted to the vectors) and "&names=1" or "&names=0" (the names on the
// arrows); anything else opens the defaults.
var ADDRESS = /^#a=(-?\d{1,10}),(-?\d{1,10})&b=(-?\d{1,10}),(-?\d{1,10})(?:&view=(fit|real))?(?:&names=([01]))?$/;
function inputsFromAddress(hash) {
  var match = ADDRESS.exec(hash);
  if (!match) return null;
  var values = match.slice(1, 5);
  for (var i = 0; i < 4; i++) {
    var n = Number(values[i]);
    if (n < -2147483648 || n > 2147483647) return null;
    values[i] = String(n);
  }
  return values;
}

// The view an address carries: {view: 'fit'|'real'|null, names: true|false|null}.
function viewFromAddress(hash) {
  var match = ADDRESS.exec(hash);
  if (!match || !inputsFromAddress(hash)) return null;
  return {view: match[5] || null, names: match[6] === undefined ? null : match[6] === '1'};
}

// The plot's menu items for its view, by their keys on the page (the same on every arrangement).
var ACTUAL_SIZE = 'Alt+Shift+0', FIT_VECTORS = 'Alt+Shift+9', NAMES = 'Alt+Shift+N';
function menuItem(keys) {
  return document.querySelector('.zv-menu [aria-keyshortcuts="' + keys + '"]');
}
function checked(keys) {
  var item = menuItem(keys);
  return !!item && item.getAttribute('aria-checked') === 'true';
}
function runMenuItem(keys) {
  var item = menuItem(keys);
  if (item) program._zv_on_command(Number(item.closest('.zv-menu').dataset.handle), Number(item.dataset.command));
}
// Shows the plot as `view` says; names given as null: on where the plot is shown larger than
// the window's own (colour is then not the only thing that tells the arrows apart).
function applyView(view) {
  if (view && view.view === 'fit' && !checked(FIT_VECTORS)) runMenuItem(FIT_VECTORS);
  if (view && view.view === 'real' && !checked(ACTUAL_SIZE)) runMenuItem(ACTUAL_SIZE);
  var names = view ? view.names : null;
  if (names === null) {
    var plot = document.getElementById('Anteprima');
    names = plot.getBoundingClientRect().width > plot.zvWidth + 0.5 ? true : null;
  }
  if (names !== null && names !== checked(NAMES)) runMenuItem(NAMES);
}

function value(name) {
  var element = document.getElementById(name);
  return element ? element.value : '';
}

var addressTimer = 0;
function updateAddress() {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(function () {
    var values = INPUTS.map(value);
    if (!values.every(function (v) { return /^-?\d{1,10}$/.test(v); })) return;
    var hash = '#a=' + values[0] + ',' + values[1] + '&b=' + values[2] + ',' + values[3] +
               (checked(FIT_VECTORS) ? '&view=fit' : '') + (checked(NAMES) ? '&names=1' : '');
    if (inputsFromAddress(hash) && location.hash !== hash) history.replaceState(null, '', hash);
  }, 150);
}

// The window's arrangement for the room the page has (its viewport, or the box of the frame it
// is shown in): the window as laid out where it fits at about its own size, "large" (the whole
// window enlarged to fill the room) where there is more room, "stacked" (the same controls
// placed for a narrow room, enlarged to its width) where the window is wider than the room.
// The places and sizes are the generated arrangements.css; here only the choice and the
// enlargement. The address query ?layout=window|large|stacked chooses one (any other value is
// ignored). Chosen again whenever the room changes (a rotation, a resized window): only styles
// change, so the inputs, the focus, the caret and an open menu stay as they are.
var LAYOUTS = ['window', 'large', 'stacked'];
var PAGE_MARGIN = 8;  // the body's padding around the window
var ENLARGE_FROM = 1.2;  // the window enlarged once it can be this many times as large

function requestedLayout() {
  var requested = new URLSearchParams(location.search).get('layout');
  return LAYOUTS.indexOf(requested) >= 0 ? requested : null;
}

function cssNumber(name) {
  return Number(getComputedStyle(document.documentElement).getPropertyValue(name)) || 0;
}

// How much larger the reader wants text than the window's: the browser's default font size
// against its usual 16 pixels.
function readerTextFactor() {
  var standard = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  return Math.max(1, standard / 16);
}

// {layout, zoom} for a room of `width` x `height` CSS pixels. Where the reader wants larger
// text, the room counts as that many times smaller and the window as that many times larger.
function arrangementFor(width, height, requested) {
  var text = readerTextFactor();
  if (requested === 'window' || text === 1) return arrangementForRoom(width, height, requested);
  var chosen = arrangementForRoom(width / text, height / text, requested);
  if (chosen.layout === 'window') chosen.layout = 'large';
  chosen.zoom *= text;
  return chosen;
}

function arrangementForRoom(width, height, requested) {
  var windowWidth = cssNumber('--zv-window-width') || 505;
  var windowHeight = cssNumber('--zv-window-height') || 449;
  var stackedWidth = cssNumber('--zv-stacked-client-width') || 320;
  var byWidth = (width - 2 * PAGE_MARGIN) / windowWidth;
  var byHeight = (height - 2 * PAGE_MARGIN) / windowHeight;
  var layout = requested;
  if (!layout) {
    if (byWidth < 1) layout = 'stacked';
    else if (Math.min(byWidth, byHeight) >= ENLARGE_FROM || byHeight < 1) layout = 'large';
    else layout = 'window';
  }
  if (layout === 'stacked') return {layout: layout, zoom: width / stackedWidth};
  // Large fills the room; where the room is lower than the window (a phone on its side), its
  // width, and the page scrolls down.
  if (layout === 'large') return {layout: layout, zoom: byHeight < 1 ? byWidth : Math.min(byWidth, byHeight)};
  return {layout: 'window', zoom: 1};
}

function arrange() {
  var root = document.documentElement;
  var chosen = arrangementFor(root.clientWidth, root.clientHeight, requestedLayout());
  if (root.dataset.layout !== chosen.layout) root.dataset.layout = chosen.layout;
  var zoom = String(Math.floor(chosen.zoom * 1000) / 1000);
  if (root.style.getPropertyValue('--zv-zoom') !== zoom) root.style.setProperty('--zv-zoom', zoom);
}
arrange();
window.addEventListener('resize', arrange);
// Before the first resize event of a rotation on some phones.
if (screen.orientation) screen.orientation.addEventListener('change', arrange);

// Says on the page, in place of "Caricamento…", that the program cannot start: why, and what to
// try. Once said, it stays.
function loadFailed(reason, remedy) {
  if (document.documentElement.dataset.loadFailed) return;
  document.documentElement.dataset.loadFailed = 'true';
  var loading = document.getElementById('zv-loading');
  loading.setAttribute('role', 'alert');
  loading.textContent = 'Zarvento non si avvia: ' + reason + ' ' + remedy;
}

var RELOAD = 'Ricarica la pagina; se non basta, avvisa chi gestisce il sito.';

// A failed answer from the server for `file`.
function httpFailure(file, status) {
  if (status === 404 || status === 410)
    return loadFailed('il file ' + file + ' manca sul server (risposta ' + status + ').',
                      'Lo deve copiare sul server chi gestisce il sito, con gli altri file ' +
                      'della stessa versione.');
  loadFailed('errore del server (risposta ' + status + ') per il file ' + file + '.', RELOAD);
}

// Policy violations of the page (Content-Security-Policy), to tell a refused WebAssembly from a
// damaged file.
var wasmRefused = false;
document.addEventListener('securitypolicyviolation', function (event) {
  if (event.blockedURI === 'wasm-eval' || /wasm/.test(event.blockedURI)) wasmRefused = true;
});

// A WebAssembly module that would not compile or start.
function wasmFailure(error) {
  var message = String(error && error.message || error);
  if (typeof WebAssembly !== 'object')
    return loadFailed('questo browser non esegue WebAssembly.',
                      'Aggiorna il browser, o aprila con un altro browser recente.');
  if (wasmRefused || /content security policy|unsafe-eval/i.test(message))
    return loadFailed('le regole di sicurezza della pagina (Content-Security-Policy) non ' +
                      'permettono WebAssembly.',
                      "Chi gestisce il sito deve aggiungere 'wasm-unsafe-eval' a script-src; " +
                      'intanto si può usare la versione in un solo file (zarvento.html).');
  loadFailed('il programma non si è potuto avviare (' + message + ').', RELOAD);
}

// True in the single file (zarvento.html), which carries the program, its WebAssembly, the font
// and the icon inside: SingleFile.py replaces this line and the two functions below.
var selfContained = false;

// The answer that brings the program's WebAssembly.
function wasmSource() {
  return fetch('zarvento.wasm', {credentials: 'same-origin'});
}
function instantiate(imports) {
  return wasmSource().then(function (response) {
    if (!response.ok) {
      httpFailure('zarvento.wasm', response.status);
      return new Promise(function () {});  // said: nothing more happens
    }
    var compiled = typeof WebAssembly.instantiateStreaming === 'function' &&
        response.headers.get('Content-Type') === 'application/wasm'
      ? WebAssembly.instantiateStreaming(response, imports)
      : response.arrayBuffer().then(function (bytes) {
        return WebAssembly.instantiate(bytes, imports);
      });
    return compiled.catch(function (error) {
      wasmFailure(error);
      return new Promise(function () {});
    });
  }, function () {
    loadFailed('la rete non ha risposto mentre arrivava il file zarvento.wasm.',
               'Controlla la connessione e ricarica la pagina.');
    return new Promise(function () {});
  });
}

// The program's factory (its module's default export).
function programFactory() {
  return import('./zarvento.js').then(function (module) { return module.default; }, function () {
    loadFailed('il file zarvento.js non è arrivato.', RELOAD);
    return null;
  });
}

var fontReady = document.fonts && document.fonts.load
  ? document.fonts.load('11px "Zarvento Sans"').catch(function () {})
  : Promise.resolve();

// The program's instance (its exported functions and run-time methods) once it has started.
var program = null;
var settings = {
  thisProgram: 'zarvento',
  preRun: [function (instance) {
    instance.addRunDependency('window-font');
    fontReady.then(function () { instance.removeRunDependency('window-font'); });
  }],
  onRuntimeInitialized: function () {},
  printErr: function (text) { console.error(text); },
  instantiateWasm: function (imports, started) {
    instantiate(imports).then(function (result) { started(result.instance, result.module); });
    return {};
  },
  onAbort: function (what) { wasmFailure(what); },
};

// Types the four inputs with one update cycle for all, as a drag does.
function setInputs(texts) {
  var pointers = texts.map(function (text) { return program.stringToNewUTF8(text); });
  program._zv_set_inputs(pointers[0], pointers[1], pointers[2], pointers[3]);
  pointers.forEach(function (pointer) { program._free(pointer); });
}

// The page's own buttons: the plot's menu, opened under the button as the Menu key opens it,
// and a sign change for the edit last typed in (phones' number pads often have no minus),
// typed as the edit's own keys would (undoable, one change).
var lastEdit = null;
function touchButtons() {
  var menuButton = document.getElementById('zv-menu-button');
  var sign = document.getElementById('zv-sign');
  var plot = document.getElementById('Anteprima');
  menuButton.addEventListener('click', function () {
    var box = menuButton.getBoundingClientRect();
    program._zv_on_context_menu(Number(plot.dataset.handle), Math.round(box.left + window.scrollX),
                                Math.round(box.bottom + window.scrollY));
  });
  document.getElementById('zv-form').addEventListener('focusin', function (event) {
    if (event.target.tagName === 'INPUT' && !event.target.readOnly) lastEdit = event.target;
  });
  // The button takes no focus from the edit on the way down.
  sign.addEventListener('pointerdown', function (event) { event.preventDefault(); });
  sign.addEventListener('click', function () {
    var edit = lastEdit || document.getElementById(INPUTS[0]);
    var start = edit.value.length - edit.value.replace(/^\s+/, '').length;
    edit.focus();
    if (edit.value.charAt(start) === '-') {
      edit.setSelectionRange(start, start + 1);
      document.execCommand('delete');
    } else {
      edit.setSelectionRange(start, start);
      document.execCommand('insertText', false, '-');
    }
  });
  INPUTS.forEach(function (name) {
    var edit = document.getElementById(name);
    edit.setAttribute('inputmode', 'numeric');
    edit.setAttribute('enterkeyhint', 'next');
  });
  document.getElementById('zv-touch').hidden = false;
}

// One batch at a time: each waits for the one before it.
var batchQueue = Promise.resolve();

function nextTurn() {
  return new Promise(function (resume) { setTimeout(resume, 0); });
}

function runBatch(cases) {
  var limits = window.zarvento.batchLimits;
  var bytes = new TextEncoder().encode(cases);
  if (bytes.length > limits.inputBytes)
    return Promise.reject(new Error(bytes.length + ' bytes of cases, more than the limit of ' +
                                    limits.inputBytes + ': split them into smaller batches'));
  var count = 0;
  for (var i = 0; i < bytes.length; i++) if (bytes[i] === 10) count++;
  if (bytes.length > 0 && bytes[bytes.length - 1] !== 10) count++;
  if (count > limits.cases)
    return Promise.reject(new Error(count + ' cases, more than the limit of ' + limits.cases +
                                    ': split them into smaller batches'));
  var input = program._malloc(Math.max(bytes.length, 1));
  program.HEAPU8.set(bytes, input);
  var begun = program._zv_batch_begin(input, bytes.length);
  program._free(input);
  bytes = null;
  var decoder = new TextDecoder();
  var parts = [];
  var characters = 0;
  var done = 0;
  function output() {
    var start = program._zv_batch_output();
    var size = program._zv_batch_output_size();
    var text = decoder.decode(program.HEAPU8.subarray(start, start + size));
    program._zv_batch_output_taken();
    if (size > 0 && text.length === 0) throw new Error('the lines could not be decoded');
    return text;
  }
  function fail(message) {
    program._zv_batch_end();
    parts = null;
    throw new Error(message);
  }
  function slice() {
    var started = performance.now();
    var status = 1;
    for (var n = 0; status === 1 && n < limits.casesPerSlice; n++) {
      status = program._zv_batch_step(1);
      if (status === -1) fail(output());
      if (status === 1) done++;
      if (performance.now() - started >= limits.sliceMilliseconds) break;
    }
    var text = output();
    characters += text.length;
    if (characters > limits.outputCharacters)
      fail('at case ' + done + ' the lines came to ' + characters + ' characters of lines, ' +
           'more than the limit of ' + limits.outputCharacters +
           ': split the cases into smaller batches');
    parts.push(text);
    if (status === 1) return nextTurn().then(slice);
    program._zv_batch_end();
    return parts.join('');
  }
  if (begun !== 0) return Promise.reject(new Error(output())).finally(program._zv_batch_end);
  return Promise.resolve().then(slice);
}

// Runs once main() has shown the window.
function windowShown(instance) {
  program = instance;
  document.getElementById('zv-loading').textContent = '';
  var shared = inputsFromAddress(location.hash);
  if (shared) setInputs(shared);
  applyView(viewFromAddress(location.hash));
  // A command of the menu that changes the view changes the address too.
  new MutationObserver(updateAddress).observe(document.querySelector('.zv-menu'),
                                               {subtree: true, attributeFilter: ['aria-checked']});
  touchButtons();
  var form = document.getElementById('zv-form');
  form.addEventListener('input', updateAddress);
  form.addEventListener('pointerup', updateAddress);
  form.addEventListener('keyup', function (event) {
    if (/^(ArrowUp|ArrowDown|PageUp|PageDown)$/.test(event.key)) updateAddress();
  });
  form.addEventListener('wheel', updateAddress);
  // Another example's address opened in the same tab changes only the fragment.
  window.addEventListener('hashchange', function () {
    var inputs = inputsFromAddress(location.hash);
    if (inputs && inputs.join() !== INPUTS.map(value).join()) setInputs(inputs);
    if (inputs) applyView(viewFromAddress(location.hash));
  });
  window.zarvento.ready = true;
  window.zarvento.loadTime = performance.now();  // from the navigation
  document.documentElement.dataset.ready = 'true';
}
settings.postRun = [windowShown];

window.zarvento = {
  ready: false,
  // The lines zarvento-snapshot --batch prints for the same cases (a promise of them), computed
  // in slices between which the page goes on. The text is encoded as TextEncoder encodes it (a
  // lone surrogate becomes U+FFFD), every character of it a character of the cases, NUL too.
  // Past one of batchLimits, or at a malformed line, the promise is rejected with the reason.
  batch: function (cases) {
    var run = function () { return runBatch(String(cases)); };
    var result = batchQueue.then(run, run);
    batchQueue = result.catch(function () {});
    return result;
  },
  // What one batch may take, and how long a slice of it runs before the page goes on.
  batchLimits: {inputBytes: 16 * 1024 * 1024, cases: 100000, outputCharacters: 128 * 1024 * 1024,
                casesPerSlice: 1000, sliceMilliseconds: 12},
  // The bytes of the program's heap in use.
  heapInUse: function () { return program._zv_heap_in_use(); },
  // Types the four input texts (IntensitaA, AngoloA, IntensitaB, AngoloB) with one cycle.
  setInputs: function (a, b, c, d) { setInputs([String(a), String(b), String(c), String(d)]); },
  // The plot as a PNG data URL, the bytes Save Picture writes; with a scale, the plot drawn that
  // many times as large.
  plotPng: function (scale) {
    var output = program._zv_plot_png(scale === undefined ? 1 : Number(scale));
    var url = program.UTF8ToString(output);
    program._free(output);
    return url;
  },
};
// What the program last gave the clipboard and the downloads (the picture as a data URL).
['lastClipboardText', 'lastClipboardHtml', 'lastClipboardPicture', 'lastDownload'].forEach(
  function (name) {
    Object.defineProperty(window.zarvento, name, {get: function () { return program[name]; }});
  });

if (typeof WebAssembly !== 'object') {
  wasmFailure(null);
} else {
  programFactory().then(function (createProgram) {
    if (createProgram) return createProgram(settings);
  }).catch(wasmFailure);
}

// The single file is already everything offline: it has no worker and no file to download.
if (selfContained) {
  var download = document.getElementById('zv-download');
  if (download) download.remove();
} else if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').then(offerUpdate).catch(function () {});
  });
}

// A new version of the site installed and waiting: the page offers it ("Aggiorna"), which starts
// it and reloads once it has taken over.
function offerUpdate(registration) {
  function offer() {
    var waiting = registration.waiting;
    if (!waiting || !navigator.serviceWorker.controller) return;
    var box = document.getElementById('zv-update');
    box.hidden = false;
    document.getElementById('zv-update-button').onclick = function () {
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        location.reload();
      });
      waiting.postMessage('zarvento-update');
    };
  }
  offer();
  registration.addEventListener('updatefound', function () {
    var installing = registration.installing;
    if (installing) installing.addEventListener('statechange', offer);
  });
}
