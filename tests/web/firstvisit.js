'use strict';
// A first visit in a private window (as a guest on a shared Chromebook)
// fetches each of the page's files once, compressed: the page's own loads
// and the service worker's keeping every file for offline use together.
//
// Usage: node firstvisit.js PAGE_DIR

const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');

const [pageDir] = process.argv.slice(2);

// What one side fetched: each resource by its path, with the bytes of body
// that came over the network and the bytes it decoded to. None came where
// the browser's cache answered, or where the server said the file was
// unchanged: a few hundred bytes of headers then came alone.
function fetches() {
  return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map((entry) => ({
      path: new URL(entry.name).pathname,
      body: entry.transferSize >= entry.encodedBodySize + 200 ? entry.encodedBodySize : 0,
      decoded: entry.decodedBodySize,
    }));
}

async function main() {
  const { server, url } = await serve(pageDir);
  const browser = await launch();
  const failures = [];
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 60000 });
    // Ready once the worker is installed, that is once it has kept every file.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const [worker] = context.serviceWorkers();
    if (!worker)
      throw new Error('the page started no service worker');
    const all = (await page.evaluate(fetches)).concat(await worker.evaluate(fetches));

    const fetched = new Map();
    for (const { path: name, body } of all.filter((f) => f.body > 0))
      fetched.set(name, (fetched.get(name) || 0) + 1);
    for (const [name, times] of fetched) {
      if (times > 1)
        failures.push(`${name} came over the network ${times} times`);
    }
    const program = all.find((f) => f.path.endsWith('/ponorika.wasm') && f.body > 0);
    if (!program) {
      failures.push('the program never came over the network');
    } else {
      const packed = fs.statSync(path.join(pageDir, 'ponorika.wasm.br')).size;
      if (program.body !== packed || program.decoded === program.body)
        failures.push(`the program came as ${program.body} bytes for ${program.decoded}, ` +
          `not as its ${packed} bytes of brotli`);
    }
    const bytes = [...all].reduce((sum, f) => sum + f.body, 0);
    console.log(`a first visit fetched ${fetched.size} files once each, ${bytes} bytes of body in all`);
    await context.close();
  } finally {
    await browser.close();
    server.kill();
  }
  for (const failure of failures)
    console.log(`FAIL ${failure}`);
  if (failures.length)
    process.exit(1);
  console.log('each file came once, compressed');
}

main().catch((error) => {
  console.log(`FAIL ${error.stack}`);
  process.exit(1);
});
