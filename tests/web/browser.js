'use strict';
// What the web tests and the web benchmark share: a page server on 127.0.0.1
// and Debian's chromium, headless.

const { chromium } = require('playwright-core');
const { spawn, execFileSync } = require('child_process');
const path = require('path');

// Serves a page folder on a free port; resolves to the server and its address.
function serve(folder) {
  const server = spawn('/usr/bin/python3', [path.join(__dirname, '../../web/serve.py'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(data.toString());
      if (found)
        resolve({ server, url: found[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

// PONORIKA_CHROMIUM names the browser; otherwise chromium on PATH. Its
// sandbox cannot start as root, where it is left off. `extra` are more of
// chromium's switches.
function launch(extra = []) {
  const executablePath = process.env.PONORIKA_CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  const args = (process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []).concat(extra);
  return chromium.launch({ executablePath, args });
}

module.exports = { serve, launch };
