// The page around the game: checks what the browser can do, shows the download, keeps the data folder in
// IndexedDB, asks for fullscreen and landscape on the first tap, starts sound on the first touch and
// pauses the game while the tab is hidden. The game itself is squarefall.js / .wasm / .data.
'use strict';
(function () {
  const DATA = '/data';  // the game's data folder (XDG_DATA_HOME), kept in IndexedDB
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function hasWebAssembly() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  }

  function hasWebGl() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebAssembly()) {
    fail('Squarefall needs WebAssembly, which this browser does not have or has switched off. ' +
         'A current Chrome, Firefox, Safari or Edge runs it.');
    return;
  }
  if (!hasWebGl()) {
    fail('Squarefall draws with WebGL, which this browser does not have or has switched off ' +
         '(look for hardware acceleration in its settings). A current Chrome, Firefox, Safari or Edge runs it.');
    return;
  }

  // --- Drawing resolution -------------------------------------------------------------------------
  // The game's art is made for a view 720 pixels high. SDL sizes the drawing buffer by devicePixelRatio,
  // and a phone's 3x screen would make it 9 times the CSS pixels: more rows than the art has, at a fill
  // cost that halves the frame rate on a modest GPU. The game sees the ratio that gives at most 720 rows
  // (and never less than one pixel per CSS pixel); the browser scales the picture up to the screen.
  const stage = document.getElementById('stage');
  const screenRatio = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
                      Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (screenRatio && screenRatio.get && screenRatio.configurable !== false) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        const real = screenRatio.get.call(window) || 1;
        const rows = stage.clientHeight || window.innerHeight || 720;
        return Math.max(1, Math.min(real, 720 / rows));
      },
    });
  }

  // --- The data folder in IndexedDB -------------------------------------------------------------
  // The settings store writes each file whole and renames it into place; every rename into the folder
  // schedules a copy to IndexedDB, and so does hiding the page.
  const storage = { ready: false, syncing: false, again: false, flushes: 0, lastError: null, persisted: null };

  function flush() {
    if (!storage.ready) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    Module.FS.syncfs(false, function (err) {
      storage.syncing = false;
      if (err) {
        storage.lastError = String(err);
        console.warn('Squarefall: could not keep the progress in the browser\'s storage: ' + err);
      } else {
        storage.flushes++;
      }
      if (storage.again) {
        storage.again = false;
        flush();
      }
    });
  }

  let flushQueued = false;
  function queueFlush() {
    if (flushQueued) return;
    flushQueued = true;
    setTimeout(function () {
      flushQueued = false;
      flush();
    }, 0);
  }

  function watchSaves(FS) {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (String(to).startsWith(DATA + '/')) queueFlush();
      return result;
    };
  }

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(DATA);
    FS.mount(FS.filesystems.IDBFS, {}, DATA);
    Module.ENV.XDG_DATA_HOME = DATA;
    Module.addRunDependency('storage');
    FS.syncfs(true, function (err) {
      if (err) {
        // The game then starts as on a first run; what it saves is kept from now on.
        storage.lastError = String(err);
        console.warn('Squarefall: the saved progress could not be read from the browser\'s storage: ' + err);
      }
      storage.ready = true;
      watchSaves(FS);
      Module.removeRunDependency('storage');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) {
        storage.persisted = granted;
      }, function () {
        storage.persisted = false;
      });
    }
  }

  // --- Loading bar ------------------------------------------------------------------------------
  function showStatus(text) {
    const m = /\(([\d.]+)\/([\d.]+)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) {
      fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
      loadingText.textContent = 'Loading… ' + Math.round(Number(m[1]) / 1048576 * 10) / 10 + ' / ' +
                                Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB';
    } else if (text) {
      loadingText.textContent = text.replace(/\.\.\./g, '…');
    }
  }

  // --- First tap: fullscreen and landscape on a phone, sound everywhere ------------------------------
  function resumeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume().catch(function () {});
  }

  function firstTouch(e) {
    resumeSound();
    if (e.pointerType !== 'touch' && e.type !== 'touchend') return;
    document.removeEventListener('touchend', firstTouch, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {
      // Not every browser allows either (iPhones have no fullscreen for pages): the page still fills the
      // screen, and the rotate note asks for landscape.
    });
  }
  document.addEventListener('touchend', firstTouch, true);
  document.addEventListener('pointerdown', resumeSound, true);
  document.addEventListener('keydown', resumeSound, true);

  // --- Hidden tab: pause the game and keep the progress ---------------------------------------------
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      // The game pauses itself when its window loses focus; a hidden tab counts as that.
      window.dispatchEvent(new FocusEvent('blur'));
      flush();
      if (Module.pauseMainLoop) Module.pauseMainLoop();
    } else if (Module.resumeMainLoop) {
      Module.resumeMainLoop();
    }
  });
  window.addEventListener('pagehide', flush);

  // --- The game -------------------------------------------------------------------------------------
  const params = new URLSearchParams(location.search);
  const args = (params.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
  const log = [];
  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage],
    print: function (line) {
      log.push(line);
      console.log(line);
    },
    printErr: function (line) {
      log.push(line);
      console.warn(line);
    },
    setStatus: showStatus,
    onRuntimeInitialized: function () {
      loading.hidden = true;
      canvas.focus();
    },
    onAbort: function (what) {
      fail('Squarefall stopped with an error (' + what + '). Reloading the page starts it again; your ' +
           'progress is kept.');
    },
    squarefall: { storage: storage, log: log, flush: flush },
  };
  const script = document.createElement('script');
  script.src = 'squarefall.js';
  script.onerror = function () {
    fail('The game could not be downloaded. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
