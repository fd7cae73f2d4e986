// The page around the game: checks that the browser can run it, reads the page's address
// (?script=URL runs a script first; every set=KEY=VALUE overrides a setting), shows the
// loading bar, loads the player's storage from IndexedDB before the game starts and writes it
// back after each frame that changed it and when the page is hidden or closed, resumes the
// sound at the first gesture, wakes a resting game at input, and registers the service worker
// that keeps the game playable offline.
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var loadingDone = document.getElementById('loading-done');
  var loadingText = document.getElementById('loading-text');

  // --- what the browser must have ---
  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'This browser cannot run WebAssembly, which the game needs. Please use a current browser.';
    }
    var probe = document.createElement('canvas');
    var gl = null;
    try {
      gl = probe.getContext('webgl2') || probe.getContext('webgl') || probe.getContext('experimental-webgl');
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      return 'This browser cannot draw with WebGL, which the game needs. Please turn on hardware ' +
             'acceleration or use a current browser.';
    }
    return null;
  }
  var lacking = missing();
  if (lacking) {
    loading.hidden = true;
    document.getElementById('unsupported-text').textContent = lacking;
    document.getElementById('unsupported').hidden = false;
    console.error('tiffinora: ' + lacking);
    return;
  }

  // --- the page's address ---
  var query = new URLSearchParams(window.location.search);
  var settings = query.getAll('set');
  var script = query.get('script');
  if (script) {
    script = new URL(script, window.location.href).href;
  }

  // --- storage ---
  // The data folder /data lives in IndexedDB. save(), called after every frame, writes it back
  // when any file in it changed (its names, sizes and times differ from the last save), once
  // at a time, and again when more changed meanwhile.
  function signature(path) {
    var text = '';
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var stat = FS.stat(child);
      text += child + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
      if (FS.isDir(stat.mode)) text += signature(child);
    });
    return text;
  }
  var storage = {
    saved: null,
    saving: false,
    again: false,
    save: function () {
      if (storage.saved === null) return;  // not loaded yet
      if (storage.saving) {
        storage.again = true;
        return;
      }
      var now = signature('/data');
      if (now === storage.saved) return;
      storage.saving = true;
      FS.syncfs(false, function (error) {
        storage.saving = false;
        if (error) {
          console.error('tiffinora: cannot write the storage back: ' + error);
        } else {
          storage.saved = now;
        }
        if (storage.again) {
          storage.again = false;
          storage.save();
        }
      });
    },
  };

  function mountStorage() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('tiffinora-storage');
    FS.syncfs(true, function (error) {
      if (error) console.error('tiffinora: cannot read the storage: ' + error);
      storage.saved = signature('/data');
      Module.removeRunDependency('tiffinora-storage');
    });
  }

  // The browser's first language, as a locale name ("pt-BR" is "pt_BR.UTF-8").
  function locale() {
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    var first = languages[0] || 'en';
    var parts = first.split('-');
    var name = parts[0].toLowerCase();
    if (parts.length > 1 && parts[1].length === 2) name += '_' + parts[1].toUpperCase();
    return name + '.UTF-8';
  }

  // --- the loading bar ---
  function setStatus(text) {
    var counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (counts) {
      var share = Math.min(1, Number(counts[1]) / Number(counts[2]));
      loadingDone.style.width = Math.round(share * 100) + '%';
      loadingText.textContent = 'Loading… ' + Math.round(share * 100) + '%';
    } else if (text) {
      loadingText.textContent = 'Loading…';
    }
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    tiffinoraScript: script || '',
    tiffinoraSettings: settings,
    tiffinoraStorage: storage,
    preRun: [
      mountStorage,
      function () {
        ENV.LANG = locale();
      },
    ],
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
    },
    setStatus: setStatus,
    tiffinoraFirstFrame: function () {
      loading.hidden = true;
      if (window.performance && performance.mark) performance.mark('tiffinora-first-frame');
      window.tiffinoraFirstFrameMs = performance.now();
    },
    onAbort: function (what) {
      loadingText.textContent = 'The game stopped: ' + what;
    },
  };

  // --- the page's events ---
  // Sound may start only after a gesture; Chromium counts these (not touchstart).
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') {
      sdl.audioContext.resume();
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
    document.addEventListener(name, resumeSound, true);
  });
  // A game resting until input wakes at once.
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'mousedown',
   'mouseup', 'mousemove', 'wheel', 'keydown', 'keyup', 'resize', 'visibilitychange'].forEach(function (name) {
    (name === 'resize' ? window : document).addEventListener(name, function () {
      if (Module.tiffinoraWake) Module.tiffinoraWake();
    }, { capture: true, passive: true });
  });
  // No pull-to-refresh, pinch or double-tap zoom while playing.
  document.addEventListener('touchmove', function (event) {
    event.preventDefault();
  }, { passive: false });
  document.addEventListener('gesturestart', function (event) {
    event.preventDefault();
  });
  // What the last frames wrote goes to IndexedDB before the page may be closed.
  window.addEventListener('pagehide', function () {
    storage.save();
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storage.save();
  });

  // --- offline ---
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('tiffinora: no offline copy: ' + error);
    });
  }

  var game = document.createElement('script');
  game.src = 'tiffinora.js';
  game.async = true;
  document.body.appendChild(game);
})();
