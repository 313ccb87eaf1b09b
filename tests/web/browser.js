'use strict';
// What the web tests and the web benchmark share: a page server on 127.0.0.1,
// a private X server, and the three engines a class's devices run, behind
// one interface: Debian's chromium (headless, through playwright-core), its
// Firefox ESR (on the X server, through WebDriver BiDi and puppeteer-core)
// and WebKitGTK's MiniBrowser (on the X server, through WebKitWebDriver).
//
// An engine opens tabs; a tab goes to an address, clicks, taps and presses
// keys as a child does, runs a function in the page, takes a PNG of the page
// and keeps every unhandled error and console error the page had.

const { spawn, execFileSync } = require('child_process');
const net = require('net');
const path = require('path');

// Serves a page folder on a free port; resolves to the server and its
// address. `maxAge` has the files sent to be kept that long.
function serve(folder, { maxAge } = {}) {
  const args = [path.join(__dirname, '../../web/serve.py')];
  if (maxAge !== undefined)
    args.push('--max-age', String(maxAge));
  args.push(folder, '0');
  const server = spawn('/usr/bin/python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(data.toString());
      if (found)
        resolve({ server, url: found[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

function onPath(name) {
  return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
}

const asRoot = process.getuid && process.getuid() === 0;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A private Xvfb for the engines that draw on a real display; resolves to its
// name (":N") and stops with the tests.
let display = null;
function xDisplay() {
  if (!display) {
    display = new Promise((resolve, reject) => {
      const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
        { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
      server.stdio[3].on('data', (data) => resolve({ server, name: `:${data.toString().trim()}` }));
      server.on('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)));
    });
  }
  return display;
}

// Stops what the engines left running: the X server.
async function stopDisplay() {
  if (display)
    (await display).server.kill();
  display = null;
}

// The keys a test presses, by the names playwright and puppeteer use, and
// their WebDriver code points.
const webDriverKeys = {
  Alt: '\uE00A', Enter: '\uE007', ArrowUp: '\uE013', ArrowDown: '\uE015', ArrowRight: '\uE014', F11: '\uE03B',
};

// A tab of a page in a browser context, driven through playwright's or
// puppeteer's calls, which are alike; `own` holds the engine's own calls.
function pageTab(name, context, page, own) {
  const tab = new Tab(name);
  page.on('pageerror', (error) => tab.error(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error')
      tab.error(message.text());
  });
  return Object.assign(tab, {
    context, page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    click: (x, y) => page.mouse.click(x, y),
    tap: (x, y) => page.touchscreen.tap(x, y),
    press: (key) => page.keyboard.press(key),
    run: (fn, arg) => page.evaluate(fn, arg),
    screenshot: () => page.screenshot(),
    close: () => context.close(),
  }, own);
}

// Chromium through playwright-core: each tab in a context of its own, with its
// pixel ratio and touch screen. PONORIKA_CHROMIUM names the browser;
// otherwise chromium on PATH. Its sandbox cannot start as root.
class Chromium {
  static async launch(switches = []) {
    const { chromium } = require('playwright-core');
    const engine = new Chromium();
    engine.browser = await chromium.launch({
      executablePath: process.env.PONORIKA_CHROMIUM || onPath('chromium'),
      args: [...(asRoot ? ['--no-sandbox'] : []), ...switches],
    });
    return engine;
  }

  get name() { return 'chromium'; }

  async open({ width, height, ratio = 1, touch = false, javaScript = true, mobile = false }) {
    const context = await this.browser.newContext({
      viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: touch, javaScriptEnabled: javaScript,
      isMobile: mobile,
    });
    const page = await context.newPage();
    return pageTab(this.name, context, page, { setOffline: (offline) => context.setOffline(offline) });
  }

  close() { return this.browser.close(); }
}

// Firefox ESR through WebDriver BiDi, on the X server, where it has WebGL.
// PONORIKA_FIREFOX names the browser; otherwise firefox-esr on PATH.
class Firefox {
  static async launch() {
    const puppeteer = require('puppeteer-core');
    const engine = new Firefox();
    engine.browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.PONORIKA_FIREFOX || onPath('firefox-esr'),
      headless: false,
      env: { ...process.env, DISPLAY: (await xDisplay()).name },
    });
    return engine;
  }

  get name() { return 'firefox'; }

  async open({ width, height, ratio = 1, touch = false }) {
    // A window of its own: a tab behind others is neither drawn nor timed
    // as the child's would be.
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage({ type: 'window' });
    await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: touch });
    return pageTab(this.name, context, page,
      { screenshot: async () => Buffer.from(await page.screenshot()) });
  }

  close() { return this.browser.close(); }
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, a W3C WebDriver server
// with one session at a time: each tab a driver, a session and a browser
// window of its own on the X server. Neither tells of the page's console:
// the page is served with errorRecorder first in its head, and its errors
// are read from the tab's session storage. PONORIKA_WEBKIT_DRIVER and
// PONORIKA_MINIBROWSER name the two.
class WebKit {
  static async launch() {
    return new WebKit();
  }

  get name() { return 'webkit'; }

  // Where the engine has no console to read, the page needs errorRecorder.
  get recordsErrors() { return true; }

  async open({ width, height, touch = false }) {
    const tab = new Tab(this.name);
    const port = await freePort();
    const base = `http://127.0.0.1:${port}`;
    const driver = spawn(process.env.PONORIKA_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', [`--port=${port}`],
      { stdio: 'ignore', env: { ...process.env, DISPLAY: (await xDisplay()).name } });
    const command = async (method, where, body) => {
      const response = await fetch(base + where, {
        method, headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const answer = await response.json();
      if (!response.ok)
        throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
      return answer.value;
    };
    for (let i = 0; ; ++i) {
      try {
        await command('GET', '/status');
        break;
      } catch (error) {
        if (i === 100)
          throw new Error(`WebKitWebDriver did not answer: ${error.message}`);
        await sleep(100);
      }
    }
    const { sessionId } = await command('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': {
            binary: process.env.PONORIKA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
            args: ['--automation'],
          },
        },
      },
    });
    const session = (method, where, body) => command(method, `/session/${sessionId}${where}`, body);
    const run = (fn, arg) => session('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((${fn.toString()})(arguments[0])).then(done, (e) => done({ thrown: String(e) }));`,
      args: [arg === undefined ? null : arg],
    });
    // The window is the page's size and the browser's own bar.
    await session('POST', '/window/rect', { x: 0, y: 0, width, height });
    const inner = await run(() => [innerWidth, innerHeight]);
    await session('POST', '/window/rect', { width: 2 * width - inner[0], height: 2 * height - inner[1] });
    const pointer = (type, x, y) => session('POST', '/actions', {
      actions: [{
        type: 'pointer', id: type, parameters: { pointerType: type },
        actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }],
      }],
    });
    Object.assign(tab, {
      goto: (url) => session('POST', '/url', { url }),
      reload: () => session('POST', '/refresh', {}),
      click: (x, y) => pointer('mouse', x, y),
      // WebKitGTK's driver delivers a touch as the mouse events a tap makes
      // where the display has no touch screen, as Xvfb has none.
      tap: (x, y) => pointer(touch ? 'touch' : 'mouse', x, y),
      press: (key) => {
        const value = webDriverKeys[key] || key;
        return session('POST', '/actions', {
          actions: [{ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }],
        });
      },
      run: async (fn, arg) => {
        const value = await run(fn, arg);
        if (value && typeof value === 'object' && 'thrown' in value && Object.keys(value).length === 1)
          throw new Error(value.thrown);
        return value;
      },
      screenshot: async () => Buffer.from(await session('GET', '/screenshot'), 'base64'),
      recorded: () => run(() => JSON.parse(sessionStorage.getItem('pageErrors') || '[]')),
      close: async () => {
        await session('DELETE', '').catch(() => {});
        driver.kill();
      },
    });
    return tab;
  }

  close() {}
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on('error', reject);
  });
}

// One page in one engine, as the tests see it.
class Tab {
  constructor(engine) {
    this.engine = engine;
    this.errors = [];
  }

  error(text) {
    this.errors.push(text);
  }

  // Every error the page had since the tab opened.
  async allErrors() {
    return this.recorded ? [...this.errors, ...await this.recorded()] : this.errors;
  }

  wait(ms) {
    return sleep(ms);
  }

  // Resolves once `fn` run in the page gives a true value.
  async until(fn, arg, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      if (await this.run(fn, arg))
        return;
      if (Date.now() > end)
        throw new Error(`waited ${seconds} s in vain for ${fn.toString().slice(0, 80)}`);
      await sleep(100);
    }
  }
}

// A script for the head of a page whose engine tells of no console: keeps
// every uncaught error, unhandled rejection and console error, across loads.
const errorRecorder = `<script>(function () {
  function keep(text) {
    const kept = JSON.parse(sessionStorage.getItem('pageErrors') || '[]');
    kept.push(String(text));
    sessionStorage.setItem('pageErrors', JSON.stringify(kept));
  }
  addEventListener('error', function (event) { keep(event.message); });
  addEventListener('unhandledrejection', function (event) { keep('unhandled rejection: ' + event.reason); });
  const error = console.error;
  console.error = function () { keep([...arguments].join(' ')); return error.apply(console, arguments); };
})();</script>`;

const engines = { chromium: Chromium, firefox: Firefox, webkit: WebKit };

// Starts the engine of this name.
function launchEngine(name) {
  return engines[name].launch();
}

// Chromium alone, as the benchmark drives it.
async function launch(switches = []) {
  return (await Chromium.launch(switches)).browser;
}

module.exports = { serve, launch, launchEngine, stopDisplay, errorRecorder };
