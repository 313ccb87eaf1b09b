'use strict';
// Loads the game into the page and shows what the page itself has to say:
// that it is loading, that this browser cannot run it, or that the game has
// ended and can start again.
(function () {
  let screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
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
    const program = document.createElement('script');
    program.src = 'ponorika.js';
    program.onerror = function () {
      broken('ponorika.js');
    };
    program.onload = function () {
      qtLoad({
        qt: {
          containerElements: [screen],
          entryFunction: window.ponorika_entry,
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
  // Asked for once the game runs: the worker fetches every file again, which
  // would otherwise compete with the first load.
  function keepForOffline() {
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js');
  }

  load();
})();
