'use strict';
// Loads the game into the page and shows what the page itself has to say:
// how far the first load has got, that this browser cannot run it, or that
// the game has ended and can start again.
(function () {
  // Which build this page is, and how long its program is; written in when
  // the page is put together.
  const BUILD = '@PAGE_BUILD@';
  const PROGRAM_BYTES = @PROGRAM_BYTES@;
  const CACHE = 'ponorika-' + BUILD;

  let screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const failed = document.getElementById('failed');
  const ended = document.getElementById('ended');

  function show(notice) {
    for (const element of [loading, failed, ended])
      element.hidden = element !== notice;
    screen.hidden = notice !== null;
  }

  function loaded() {
    show(null);
    keepForOffline();
  }

  function broken(reason) {
    document.getElementById('reason').textContent = reason;
    show(failed);
  }

  // Qt asks for permissions some browsers do not know and leaves their
  // refusal unhandled; the refusal is its answer, not an error of the page.
  if (navigator.permissions && navigator.permissions.query) {
    const query = navigator.permissions.query.bind(navigator.permissions);
    navigator.permissions.query = function (descriptor) {
      const answer = query(descriptor);
      answer.catch(function () {});
      return answer;
    };
  }

  // The program's two files are asked for with this build's name, so that
  // neither the browser's cache nor the service worker can pair one build's
  // script with another's program. The program's bytes move the progress bar
  // as they arrive, and what the page fetched is kept for the service worker,
  // which then need not fetch it again.
  const programFiles = ['ponorika.js', 'ponorika.wasm'];
  const fetched = [];
  const plainFetch = window.fetch.bind(window);
  progress.max = PROGRAM_BYTES;
  progress.value = 0;

  function programFile(input) {
    const url = new URL(input instanceof Request ? input.url : String(input), location.href);
    const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
    return url.origin === location.origin && programFiles.includes(name) ? name : null;
  }

  // The bytes are counted off a copy, so that the program itself streams
  // into the compiler as it arrives, however busy the page's script is.
  function counted(response) {
    if (!response.body)
      return response;
    const reader = response.clone().body.getReader();
    const count = function () {
      reader.read().then(function (part) {
        if (part.done)
          return;
        progress.value += part.value.byteLength;
        count();
      }).catch(function () {});
    };
    count();
    return response;
  }

  // The program, compiled as it arrives, which it begins to do while its
  // script is still loading; or, from a server that does not call it
  // application/wasm, as a browser then asks, compiled whole once it is here.
  function compiled() {
    return window.fetch('ponorika.wasm').then(function (response) {
      const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
      if (type === 'application/wasm')
        return WebAssembly.compileStreaming(response);
      return response.arrayBuffer().then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
    });
  }

  // Once only: should the new start still be out of date, the page says so.
  function startAgain(response) {
    try {
      if (sessionStorage.getItem('ponorika-started-again') !== BUILD) {
        sessionStorage.setItem('ponorika-started-again', BUILD);
        location.reload();
        return new Promise(function () {});
      }
    } catch (error) {
      // No session storage: no second start either.
    }
    return response;
  }

  window.fetch = function (input, init) {
    const name = programFile(input);
    if (name === null)
      return plainFetch(input, init);
    const url = new URL(name, location.href);
    url.searchParams.set('build', BUILD);
    return plainFetch(url.href, init).then(function (response) {
      // The service worker keeps another build now: this page is out of
      // date, and a new start brings the new build whole.
      if (response.status === 409)
        return startAgain(response);
      if (response.ok && !navigator.serviceWorker?.controller)
        fetched.push([new URL(name, location.href).href, response.clone()]);
      return name === 'ponorika.wasm' ? counted(response) : response;
    });
  };

  // Qt's loader for WebAssembly changed its interface with Qt 6.5: an older
  // one fetches the program itself, a newer one is handed the program's entry
  // function, which its script defines.
  function load() {
    show(loading);
    if (typeof qtLoad !== 'function') {
      keepPixelRatioWhole();
      QtLoader({
        canvasElements: [screen],
        showCanvas: loaded,
        showError: broken,
        showExit: function (crashed) {
          if (crashed)
            show(failed);
        },
      }).loadEmscriptenModule('ponorika');
      return;
    }
    // The newer loader draws into an element of its own inside the one it is
    // given, which is a plain one.
    const holder = document.createElement('div');
    holder.id = screen.id;
    screen.replaceWith(holder);
    screen = holder;
    const module = compiled();
    // Its failure is Qt's loader's to tell, or the script's, should that
    // never load: not an unhandled rejection besides.
    module.catch(function () {});
    const program = document.createElement('script');
    program.src = 'ponorika.js?build=' + BUILD;
    program.onerror = function () {
      broken('ponorika.js');
    };
    program.onload = function () {
      qtLoad({
        qt: {
          containerElements: [screen],
          entryFunction: window.ponorika_entry,
          module: module,
          onLoaded: loaded,
          onExit: function (exit) {
            if (exit.crashed)
              broken(exit.text || '');
          },
        },
      }).catch(function (error) {
        broken(error.message);
      });
    };
    document.body.appendChild(program);
  }

  // A Qt older than 6.5 paints a scaled screen as if at a pixel ratio of 1
  // where the ratio is smaller, as a browser zoomed out below 100 % on an
  // ordinary display makes it, and draws it too large: it is told at least 1,
  // and the browser scales the canvas down.
  function keepPixelRatioWhole() {
    const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
    if (!ratio || !ratio.get || !ratio.configurable)
      return;
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        return Math.max(1, ratio.get.call(window));
      },
    });
  }

  // Called by the game when "おわる" ends it: its screens are gone, so the
  // page says so and offers a new game, which is a fresh start of the page.
  window.ponorikaEnded = function () {
    show(ended);
    document.getElementById('again').focus();
  };
  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });

  // Keeps every file of the page, so that it starts again with no network.
  // Asked for once the game runs: the worker fetches what the page has not,
  // which would otherwise compete with the first load. A new build's worker
  // takes over once this page runs, never while one is still loading, and
  // the next start brings the new build.
  function keepForOffline() {
    if (!('serviceWorker' in navigator))
      return;
    const kept = fetched.splice(0);
    caches.open(CACHE).then(function (cache) {
      return Promise.all(kept.map(function ([url, response]) {
        return cache.put(url, response);
      }));
    }).catch(function () {}).then(function () {
      return navigator.serviceWorker.register('sw.js');
    }).then(function (registration) {
      const takeOver = function () {
        for (const worker of [registration.installing, registration.waiting]) {
          if (worker)
            worker.postMessage('take-over');
        }
      };
      registration.addEventListener('updatefound', takeOver);
      takeOver();
      return registration.update();
    }).catch(function () {
      // No worker, no offline start; the game itself runs on.
    });
  }

  load();
})();
