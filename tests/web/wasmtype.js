'use strict';
// The page starts whatever type a host sends its program as: compiled as it
// arrives where the host calls it application/wasm, which lets the browser
// begin before the whole has come; compiled once it is all here where the
// host, as many do, knows no such type. Either way it comes over the network
// once.
//
// Usage: node wasmtype.js PAGE_DIR

const { serve, launch } = require('./browser');

const cases = [
  { name: 'application/wasm', type: 'application/wasm', streamed: true },
  { name: 'an unknown type', type: 'application/octet-stream', streamed: false },
];

async function start(browser, url, { type }) {
  const context = await browser.newContext({ viewport: { width: 788, height: 474 } });
  await context.addInitScript(() => {
    window.__streamed = 0;
    const stream = WebAssembly.compileStreaming;
    WebAssembly.compileStreaming = function (...args) {
      return stream.apply(this, args).then((module) => {
        ++window.__streamed;
        return module;
      });
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.__drawn = true;
      return put.apply(this, args);
    };
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  let fetches = 0;
  // The host's answer, with the type it sends.
  await page.route(/\/ponorika\.wasm(\?|$)/, async (route) => {
    ++fetches;
    const response = await route.fetch();
    const headers = { ...response.headers(), 'content-type': type };
    delete headers['content-encoding'];
    delete headers['content-length'];
    await route.fulfill({ status: response.status(), headers, body: await response.body() });
  });
  await page.goto(`${url}?seed=7`);
  await page.waitForFunction(() => window.__drawn || !document.getElementById('failed').hidden, null,
    { timeout: 60000 });
  const state = await page.evaluate(() => ({
    drawn: Boolean(window.__drawn), failed: !document.getElementById('failed').hidden,
    reason: document.getElementById('reason').textContent, streamed: window.__streamed,
  }));
  await context.close();
  return { ...state, fetches, errors };
}

async function main() {
  const { server, url } = await serve(process.argv[2]);
  const browser = await launch();
  const failures = [];
  try {
    for (const wanted of cases) {
      const got = await start(browser, url, wanted);
      const fail = (what) => failures.push(`${wanted.name}: ${what}`);
      if (!got.drawn || got.failed)
        fail(`the game never drew (${got.reason || 'no reason shown'})`);
      if ((got.streamed > 0) !== wanted.streamed)
        fail(wanted.streamed ? 'the program was not compiled as it arrived' : 'compiled as it arrived, which the browser refuses');
      if (got.fetches !== 1)
        fail(`the program was fetched ${got.fetches} times`);
      for (const error of got.errors)
        fail(`page error: ${error}`);
      if (!failures.some((f) => f.startsWith(`${wanted.name}:`)))
        console.log(`ok ${wanted.name}: started, the program fetched once${wanted.streamed ? ', compiled as it came' : ''}`);
    }
  } finally {
    await browser.close();
    server.kill();
  }
  for (const failure of failures)
    console.log(`FAIL ${failure}`);
  if (failures.length)
    process.exit(1);
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
