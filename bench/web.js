'use strict';
// The web edition's benchmark: the game's page against a minimal Qt Widgets
// page built the same way, and against the desktop edition, in headless
// chromium. Prints a table of figures beside their goals.
//
// Usage: node web.js GAME_PAGE MINIMAL_PAGE WEB_BUILD_DIR DESKTOP_PROGRAM OUT.md [RUNS [EARLIER_PAGE]]
// The pictures and the face are taken from the web build's folder. A bare
// canvas page (bench/web/canvas) shows what the browser itself spends on as
// many frames of as small a change, with no Qt at all.
// The desktop edition runs on $DISPLAY and is driven with xdotool. An
// earlier build's page, where given, is what the first frame is measured
// against.

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('../tests/web/browser');

const [gamePage, minimalPage, webBuild, desktop, outFile, runsArg, earlierPage] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const seconds = 10;
// A class's share of a school's link: 20 Mbit/s, as DevTools emulates it.
const throttled = { offline: false, latency: 20, downloadThroughput: 20e6 / 8, uploadThroughput: 20e6 / 8 };
// The game screen at its layout's size, as the desktop edition shows it.
const viewport = { width: 788, height: 474 };

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function gzipped(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

// CPU time of a process and all its threads, in ms, from the scheduler.
function cpuOf(pid) {
  let ns = 0;
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    try {
      ns += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    } catch (error) {
      // A thread that ended meanwhile.
    }
  }
  return ns / 1e6;
}

function rssOf(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
}

// The browser and every process it started.
function tree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry))
      continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid))
        children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch (error) {
      // Gone meanwhile.
    }
  }
  const all = [];
  const visit = (pid) => {
    all.push(pid);
    for (const child of children.get(pid) || [])
      visit(child);
  };
  visit(root);
  return all;
}

// The browser playwright started: the child of this process that is chromium.
function browserPid() {
  return tree(process.pid).find((pid) => {
    try {
      return pid !== process.pid && fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('chrom') &&
        !fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=');
    } catch (error) {
      return false;
    }
  });
}

function treeCpu(root) {
  return tree(root).reduce((sum, pid) => {
    try {
      return sum + cpuOf(pid);
    } catch (error) {
      return sum;
    }
  }, 0);
}

// The CPU time of the browser's processes of one kind, summed.
function kindCpu(root, kind) {
  return tree(root).reduce((sum, pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`--type=${kind}`) ? sum + cpuOf(pid) : sum;
    } catch (error) {
      return sum;
    }
  }, 0);
}

function largestRss(root, kind) {
  return Math.max(...tree(root).map((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(`--type=${kind}`) ? rssOf(pid) : 0;
    } catch (error) {
      return 0;
    }
  }));
}

// Counts the page's animation frames and notes when Qt first draws: into a
// 2D canvas (Qt 6.5 on) or through WebGL (earlier).
function instrument() {
  window.__frames = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    ++window.__frames;
    callback(time);
  });
  // The pixels put into canvases, the dirty rectangle's where one is given.
  window.__putPixels = 0;
  for (const name of ['putImageData', 'drawImage']) {
    const draw = CanvasRenderingContext2D.prototype[name];
    CanvasRenderingContext2D.prototype[name] = function (...args) {
      if (window.__firstDraw === undefined)
        window.__firstDraw = performance.now();
      if (name === 'putImageData')
        window.__putPixels += args.length === 7 ? args[5] * args[6] : args[0].width * args[0].height;
      return draw.apply(this, args);
    };
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && /webgl/.test(type) && !context.__timed) {
      context.__timed = true;
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = context[name].bind(context);
        context[name] = (...args) => {
          if (window.__firstDraw === undefined)
            window.__firstDraw = performance.now();
          return draw(...args);
        };
      }
    }
    return context;
  };
}

async function load(browser, url, network) {
  const context = await browser.newContext({ viewport });
  await context.addInitScript(instrument);
  const page = await context.newPage();
  if (network) {
    const devtools = await context.newCDPSession(page);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', network);
  }
  const fetched = new Set();
  page.on('response', (response) => fetched.add(new URL(response.url()).pathname));
  await page.goto(url);
  await page.waitForFunction(() => window.__firstDraw !== undefined, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.__firstDraw);
  return { context, page, firstFrame, fetched };
}

// CPU of the whole browser, of its renderers and of its GPU process (where
// software WebGL composes the page) over a span, in ms per second, and the
// animation frames the page ran meanwhile.
async function sample(browserPid, page) {
  const measure = async () => [treeCpu(browserPid), kindCpu(browserPid, 'renderer'),
    kindCpu(browserPid, 'gpu-process'), await page.evaluate(() => window.__frames),
    await page.evaluate(() => window.__putPixels)];
  const before = await measure();
  await sleep(seconds * 1000);
  const after = await measure();
  return {
    browser: (after[0] - before[0]) / seconds, renderer: (after[1] - before[1]) / seconds,
    gpu: (after[2] - before[2]) / seconds, frames: after[3] - before[3],
    putPerFrame: (after[4] - before[4]) / Math.max(1, after[3] - before[3]),
    rss: largestRss(browserPid, 'renderer'),
  };
}

function xdotool(...args) {
  return execFileSync('xdotool', args, { encoding: 'utf8' }).trim();
}

function windowNamed(width) {
  for (let i = 0; i < 100; ++i) {
    let ids = [];
    try {
      ids = xdotool('search', '--onlyvisible', '--name', 'ぽのりか').split('\n');
    } catch (error) {
      // None yet.
    }
    for (const id of ids) {
      const shape = Object.fromEntries(xdotool('getwindowgeometry', '--shell', id).split('\n')
        .map((line) => line.split('=')));
      if (Number(shape.WIDTH) === width)
        return { id, x: Number(shape.X), y: Number(shape.Y) };
    }
    execFileSync('sleep', ['0.1']);
  }
  throw new Error(`no window of width ${width}`);
}

// The desktop edition on the title screen and in a flight, as the page is.
async function desktopFigures() {
  const idle = [];
  const flight = [];
  const rss = [];
  for (let run = 0; run < runs; ++run) {
    const app = spawn(desktop, [], { stdio: 'ignore' });
    const title = windowNamed(301);
    await sleep(1500);
    let before = cpuOf(app.pid);
    await sleep(seconds * 1000);
    idle.push((cpuOf(app.pid) - before) / seconds);
    // "はじめる" is the menu bar's second command; Return presses Start.
    xdotool('mousemove', String(title.x + 125), String(title.y + 11), 'click', '1');
    const game = windowNamed(788);
    xdotool('mousemove', '3000', '2000');
    await sleep(1500);
    xdotool('key', '--window', game.id, 'Return');
    await sleep(200);
    before = cpuOf(app.pid);
    await sleep(seconds * 1000);
    flight.push((cpuOf(app.pid) - before) / seconds);
    rss.push(rssOf(app.pid));
    app.kill();
    await new Promise((resolve) => app.on('exit', resolve));
  }
  return { idle: median(idle), flight: median(flight), rss: median(rss) };
}

// The minimal page moving its one small widget as the balloon flies.
async function minimalFlight(browser, url) {
  const loaded = await load(browser, `${url}?flight`);
  await sleep(1500);
  const flight = await sample(browserPid(), loaded.page);
  await loaded.context.close();
  return flight;
}

// The bare canvas page moving its block as often.
async function canvasFlight(browser, url) {
  const loaded = await load(browser, url);
  await sleep(1500);
  const flight = await sample(browserPid(), loaded.page);
  await loaded.context.close();
  return flight;
}

// What draws WebGL in this browser: in headless chromium on a machine with
// no GPU, SwiftShader, which composes every frame on the CPU.
async function glRenderer(browser) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const renderer = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : 'none';
  });
  await context.close();
  return renderer;
}

// One run of each: first frames on localhost and through the throttled link;
// CPU and animation frames idle on the title, idle in Ready and in a flight.
async function pageFigures(browser, url, play, into) {
  const slow = await load(browser, url, throttled);
  into.throttledFrames.push(slow.firstFrame);
  await slow.context.close();
  const loaded = await load(browser, url);
  into.firstFrames.push(loaded.firstFrame);
  await sleep(2000);
  into.idle.push(await sample(browserPid(), loaded.page));
  if (play) {
    // "はじめる" by the keys (Alt into the menu bar, Right to it, Return),
    // wherever the fitted title puts it; then Ready until Start is pressed
    // by Return.
    for (const key of ['Alt', 'ArrowRight', 'Enter']) {
      await loaded.page.keyboard.press(key);
      await sleep(300);
    }
    await sleep(2000);
    into.ready.push(await sample(browserPid(), loaded.page));
    await loaded.page.keyboard.press('Enter');
    await sleep(200);
    into.flight.push(await sample(browserPid(), loaded.page));
  }
  into.fetched = loaded.fetched;
  await loaded.context.close();
}

function figures() {
  return { firstFrames: [], throttledFrames: [], idle: [], ready: [], flight: [], fetched: null,
    get firstFrame() { return median(this.firstFrames); },
    get throttledFrame() { return median(this.throttledFrames); } };
}

// The files a first visit fetches: every one the service worker keeps, which
// includes all the page loads itself, and the worker; by path from the root.
function firstVisit(folder) {
  const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
  const listed = /const FILES = \[([^\]]*)\]/.exec(worker)[1].match(/'[^']*'/g)
    .map((quoted) => quoted.slice(3, -1) || 'index.html');
  return new Set(['/sw.js', ...listed.map((name) => '/' + name)]);
}

// What a first visit takes over the wire, as the page's server sends it: each
// file it fetches once, compressed where the build wrote it so (FILE.gz,
// FILE.br); those the first frame waits for are counted apart.
function transfer(folder, suffix, only) {
  let total = 0;
  for (const name of only || firstVisit(folder)) {
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (fs.existsSync(file) && fs.statSync(file).isFile())
      total += fs.statSync(fs.existsSync(file + suffix) ? file + suffix : file).size;
  }
  return total;
}

function pick(samples, key) {
  return median(samples.map((s) => s[key]));
}

// The median with the lowest and highest of the runs.
function spread(samples, key) {
  const values = samples.map((s) => s[key]);
  return `${median(values).toFixed(0)} (${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)})`;
}

async function main() {
  // The desktop first: a window it cannot find fails the run at once.
  const d = await desktopFigures();
  const browser = await launch();
  const game = await serve(gamePage);
  const minimal = await serve(minimalPage);
  const canvas = await serve(path.join(__dirname, 'web', 'canvas'));
  const earlier = earlierPage ? await serve(earlierPage) : null;
  const g = figures();
  const m = figures();
  const mf = [];
  const cf = [];
  const e = earlier ? figures() : null;
  let renderer;
  try {
    renderer = await glRenderer(browser);
    // Run by run, each page in turn, so that a change in the machine's load
    // falls on all of them alike.
    for (let run = 0; run < runs; ++run) {
      await pageFigures(browser, minimal.url, false, m);
      mf.push(await minimalFlight(browser, minimal.url));
      cf.push(await canvasFlight(browser, canvas.url));
      await pageFigures(browser, `${game.url}?seed=7`, true, g);
      if (earlier)
        await pageFigures(browser, `${earlier.url}?seed=7`, false, e);
    }
  } finally {
    await browser.close();
    for (const server of [game, minimal, canvas, earlier].filter((s) => s))
      server.server.kill();
  }

  // The renderings the pictures go in as, and the face.
  const art = [
    ...fs.readdirSync(path.join(webBuild, 'app', 'pictures')).filter((f) => /@\d+\.png$/.test(f))
      .map((f) => path.join(webBuild, 'app', 'pictures', f)),
    path.join(webBuild, 'web', 'fonts', 'face.ttf'),
  ].reduce((sum, file) => sum + gzipped(file), 0);
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  // The minimal page is not written compressed: as gzip -9 would send it.
  const minimalBytes = [...m.fetched].map((name) => path.join(minimalPage, name === '/' ? 'index.html' : name))
    .filter((file) => fs.existsSync(file) && fs.statSync(file).isFile())
    .reduce((sum, file) => sum + gzipped(file), 0);
  const gzip = transfer(gamePage, '.gz');
  const brotli = transfer(gamePage, '.br');
  const flightRatio = pick(g.flight, 'browser') / pick(mf, 'browser');
  const desktopRatio = pick(g.flight, 'browser') / d.flight;
  const canvasRatio = pick(cf, 'browser') / d.flight;
  const rows = [
    ['Transfer of a first visit, every file once (MB): gzip / brotli',
      `${mb(gzip)} / ${mb(brotli)}`, '≤ 2.60 / ≤ 2.10', gzip <= 2.6e6 && brotli <= 2.1e6],
    ['Transfer before the first frame (MB): gzip / brotli; minimal page, gzip -9; pictures and face, gzip -9',
      `${mb(transfer(gamePage, '.gz', g.fetched))} / ${mb(transfer(gamePage, '.br', g.fetched))}; ` +
      `${mb(minimalBytes)}; ${mb(art)}`, '', null],
    ['Navigation to first frame on localhost (ms): game / minimal' + (e ? ' / earlier page' : ''),
      `${g.firstFrame.toFixed(0)} / ${m.firstFrame.toFixed(0)}` + (e ? ` / ${e.firstFrame.toFixed(0)}` : ''),
      e ? `≤ ${(0.8 * e.firstFrame).toFixed(0)}` : '≤ 0.8 × the earlier page', e ? g.firstFrame <= 0.8 * e.firstFrame : null],
    ['Navigation to first frame at 20 Mbit/s (ms): game / minimal' + (e ? ' / earlier page' : ''),
      `${g.throttledFrame.toFixed(0)} / ${m.throttledFrame.toFixed(0)}` + (e ? ` / ${e.throttledFrame.toFixed(0)}` : ''),
      e ? `≤ ${(0.8 * e.throttledFrame).toFixed(0)}` : '≤ 0.8 × the earlier page',
      e ? g.throttledFrame <= 0.8 * e.throttledFrame : null],
    ['Idle title screen: animation frames in 10 s (no CPU while nothing moves)', `${pick(g.idle, 'frames')}`, '0',
      pick(g.idle, 'frames') === 0],
    ['Idle in Ready: animation frames in 10 s', `${pick(g.ready, 'frames')}`, '0', pick(g.ready, 'frames') === 0],
    ['Idle title screen: CPU (ms/s), renderers / GPU process / whole browser / desktop',
      `${pick(g.idle, 'renderer').toFixed(1)} / ${pick(g.idle, 'gpu').toFixed(1)} / ` +
      `${pick(g.idle, 'browser').toFixed(1)} / ${d.idle.toFixed(1)}`,
      'as the minimal page', null],
    ['Idle in Ready: CPU (ms/s), renderers / GPU process / whole browser',
      `${pick(g.ready, 'renderer').toFixed(1)} / ${pick(g.ready, 'gpu').toFixed(1)} / ` +
      `${pick(g.ready, 'browser').toFixed(1)}`, 'as the minimal page', null],
    ['Idle minimal page: CPU (ms/s), renderers / GPU process / whole browser',
      `${pick(m.idle, 'renderer').toFixed(1)} / ${pick(m.idle, 'gpu').toFixed(1)} / ` +
      `${pick(m.idle, 'browser').toFixed(1)}`, '', null],
    ['Flight: CPU (ms/s), renderers / GPU process / whole browser / desktop; ratio to the desktop',
      `${pick(g.flight, 'renderer').toFixed(1)} / ${pick(g.flight, 'gpu').toFixed(1)} / ` +
      `${pick(g.flight, 'browser').toFixed(1)} / ${d.flight.toFixed(1)}; ${desktopRatio.toFixed(1)}`,
      '≤ 5', desktopRatio <= 5],
    ['Flight: animation frames in 10 s (the balloon moves 200 times)', `${pick(g.flight, 'frames')}`,
      '200', pick(g.flight, 'frames') <= 200 * 1.05],
    [`Flight: pixels put into the canvas per frame, game / minimal page (the window has ${viewport.width * viewport.height})`,
      `${pick(g.flight, 'putPerFrame').toFixed(0)} / ${pick(mf, 'putPerFrame').toFixed(0)}`, '', null],
    ['Minimal page moving one balloon-sized widget 20 times a second: CPU (ms/s), renderers / GPU process / ' +
      'whole browser; animation frames in 10 s',
      `${pick(mf, 'renderer').toFixed(1)} / ${pick(mf, 'gpu').toFixed(1)} / ${pick(mf, 'browser').toFixed(1)}; ` +
      `${pick(mf, 'frames')}`, '', null],
    ['Flight against the minimal page moving one widget as often, whole browser: CPU (ms/s, min–max), ' +
      'game / minimal; ratio',
      `${spread(g.flight, 'browser')} / ${spread(mf, 'browser')}; ${flightRatio.toFixed(2)}`,
      '≤ 1.2', flightRatio <= 1.2],
    ['Bare canvas page (no Qt) moving a balloon-sized block 20 times a second: CPU (ms/s), renderers / ' +
      'GPU process / whole browser; animation frames in 10 s; ratio to the desktop\'s flight',
      `${pick(cf, 'renderer').toFixed(1)} / ${pick(cf, 'gpu').toFixed(1)} / ${spread(cf, 'browser')}; ` +
      `${pick(cf, 'frames')}; ${canvasRatio.toFixed(1)}`, 'the browser\'s floor for the flight', null],
    ['Flight beyond what the minimal page spends on as many frames: CPU (ms/s), whole browser / desktop',
      `${(pick(g.flight, 'browser') - pick(mf, 'browser')).toFixed(1)} / ${d.flight.toFixed(1)}`, '', null],
    ['Memory, RSS (MiB): game\'s renderer / minimal page\'s renderer / desktop',
      `${(pick(g.flight, 'rss') / 1024).toFixed(0)} / ${(pick(m.idle, 'rss') / 1024).toFixed(0)} / ${(d.rss / 1024).toFixed(0)}`,
      '', null],
  ];
  const lines = [`## The web edition (headless chromium, ${viewport.width} × ${viewport.height}, medians of ${runs})`, '',
    `WebGL is drawn by ${renderer}.`, '',
    '| What | Figure | Goal | Met |', '|---|---|---|---|'];
  for (const [what, figure, goal, met] of rows)
    lines.push(`| ${what} | ${figure} | ${goal} | ${met === null ? '' : met ? 'yes' : 'NO'} |`);
  const text = lines.join('\n') + '\n';
  fs.writeFileSync(outFile, text);
  console.log(text);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
