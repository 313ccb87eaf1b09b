'use strict';
// The page as a browser gives it to every screen reader, read from
// chromium's own accessibility tree through the DevTools protocol, on each
// screen and in each state of a whole game played by keys: what takes the
// keys an application named in Japanese, the title's commands a menu, the control
// the keys go to with its name, role and, for the balloon, its row, and what
// the live region says; and no word in English anywhere.
//
// Usage: node access.js PAGE_DIR
// PONORIKA_CHROMIUM names the browser (default: chromium on PATH).

const { serve, launch } = require('./browser');

const [pageDir] = process.argv.slice(2);
const failures = [];

function fail(message) {
  console.log(`FAIL ${message}`);
  failures.push(message);
}

function check(label, ok, message) {
  if (ok)
    console.log(`ok ${label}`);
  else
    fail(`${label}: ${message}`);
}

// What the tree tells: the canvas, the node it names as its active
// descendant, the live region's words, the menu's commands and every name.
async function read(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const property = (node, name) => (node.properties || []).find((p) => p.name === name);
  const role = (node) => node.role && node.role.value;
  const name = (node) => (node.name && node.name.value) || '';
  const shown = nodes.filter((node) => !node.ignored);
  const text = (node) => {
    if (role(node) === 'StaticText')
      return name(node);
    return (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text).join('');
  };
  const canvas = shown.find((node) => role(node) === 'application');
  const live = shown.find((node) => role(node) === 'status');
  const pointed = canvas && property(canvas, 'activedescendant');
  const activeId = pointed && pointed.value.relatedNodes[0].backendDOMNodeId;
  const active = activeId && shown.find((node) => node.backendDOMNodeId === activeId);
  // Chromium 156 hands on an attribute's words outside ASCII mangled or not
  // at all: those are read from the element the tree names.
  const attribute = async (node, which) => {
    const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backendDOMNodeId });
    const { result } = await cdp.send('Runtime.callFunctionOn', {
      objectId: object.objectId, returnByValue: true, arguments: [{ value: which }],
      functionDeclaration: 'function (name) { return this.getAttribute(name); }',
    });
    return result.value === null ? undefined : result.value;
  };
  const described = async (node) => node && {
    role: role(node),
    name: name(node),
    valuetext: role(node) === 'spinbutton' ? await attribute(node, 'aria-valuetext') : undefined,
    value: node.value ? String(node.value.value) : undefined,
  };
  return {
    canvas: canvas && {
      name: name(canvas),
      roledescription: property(canvas, 'roledescription')
        ? await attribute(canvas, 'aria-roledescription') : undefined,
      focused: !!(property(canvas, 'focused') && property(canvas, 'focused').value.value),
    },
    live: live ? text(live) : undefined,
    liveKind: live && property(live, 'live') ? property(live, 'live').value.value : undefined,
    active: await described(active),
    menu: shown.filter((node) => role(node) === 'menuitem').map(name),
    names: shown.map(name).filter(Boolean),
  };
}

// Waits until the tree tells what `wanted` looks for, and returns that
// reading; the game can go no further where it never does.
async function until(cdp, label, wanted, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let seen;
  while (Date.now() < deadline) {
    seen = await read(cdp);
    if (wanted(seen))
      return seen;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${label}: the tree never told it; it told ` +
    JSON.stringify({ ...seen, names: undefined }));
}

// What every state shares: what takes the keys an application of the
// game's name, which a screen reader passes the keys through, a polite live
// region, and Japanese words only.
function common(label, seen) {
  check(`${label}: the keys go to the application ぽのりか, a がめん`,
    seen.canvas && seen.canvas.name === 'ぽのりか' && seen.canvas.roledescription === 'がめん' &&
    seen.canvas.focused, JSON.stringify(seen.canvas));
  check(`${label}: the live region is polite`, seen.liveKind === 'polite', String(seen.liveKind));
  const english = seen.names.filter((name) => /[A-Za-z]/.test(name));
  check(`${label}: no word in English`, english.length === 0, JSON.stringify(english));
}

const pointedAt = (role, name) => (seen) => seen.active && seen.active.role === role &&
  seen.active.name === name;

async function play(browser, url) {
  const context = await browser.newContext({ viewport: { width: 960, height: 600 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => fail(`page error: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Accessibility.enable');
  await cdp.send('DOM.enable');
  const press = async (key) => {
    await page.keyboard.press(key);
    await page.waitForTimeout(150);
  };
  await page.goto(`${url}?seed=7`);

  const titleSaid = 'タイトル。メニューは、オルトキーか タブキーで えらべます。やじるしキーで うごかして、' +
    'エンターキーで きめます。';
  let seen = await until(cdp, 'title', (s) => s.live === titleSaid, 60);
  common('title', seen);
  check('title: its three commands are a menu', JSON.stringify(seen.menu) ===
    JSON.stringify(['あそびかた', 'はじめる', 'おわる']), JSON.stringify(seen.menu));
  check('title: no control has the keys before Alt', !seen.active, JSON.stringify(seen.active));

  await press('Alt');
  await until(cdp, 'Alt marks あそびかた', pointedAt('menuitem', 'あそびかた'));
  await press('ArrowRight');
  await until(cdp, 'Right marks はじめる', pointedAt('menuitem', 'はじめる'));
  await press('ArrowLeft');
  await until(cdp, 'Left marks あそびかた again', pointedAt('menuitem', 'あそびかた'));
  await press('Enter');
  seen = await until(cdp, 'how to play', (s) => /^あそびかた。（１）/.test(s.live || '') &&
    pointedAt('button', 'わかりました')(s));
  common('how to play', seen);
  check('how to play: its text is said, then its keys', seen.live.endsWith(
    '（４）「ごうけいとくてん」が１１４をこえるか、２０もんだいがおわるとおしまいです。' +
    'キーボードでは、エンターキーで スタート、うえと したの やじるしキーで ふうせんを うごかします。' +
    'エスケープキーで もどります。'), seen.live);
  await press('Escape');
  await until(cdp, 'Escape goes back to the title', (s) => s.live === titleSaid && !s.active);

  await press('Alt');
  await press('ArrowRight');
  await until(cdp, 'Right marks はじめる', pointedAt('menuitem', 'はじめる'));
  await press('Enter');
  seen = await until(cdp, 'game', (s) => s.live === 'ゲーム' && pointedAt('button', 'スタート')(s));
  common('game, ready', seen);

  let question = 0;
  for (;;) {
    ++question;
    await press('Enter');
    seen = await until(cdp, `question ${question}`,
      (s) => /^\d+ わる \d は？$/.test(s.live || '') && pointedAt('spinbutton', 'ふうせん')(s));
    const [dividend, divisor] = seen.live.match(/\d+/g).map(Number);
    const quotient = Math.floor(dividend / divisor);
    if (question === 1) {
      common('game, a question', seen);
      check('the balloon waits in the basket', seen.active.valuetext === 'かご',
        JSON.stringify(seen.active));
      // Steered up past the top answer, and so answered wrong.
      for (let i = 0; i < 5; ++i)
        await press('ArrowUp');
      seen = await until(cdp, 'five Ups from the basket',
        (s) => s.active && s.active.valuetext === '1 より うえ');
      check('past the answers the row is words, and its number no row\'s',
        seen.active.valuetext === '1 より うえ' && seen.active.value === '0',
        JSON.stringify(seen.active));
    } else {
      const up = quotient <= 4;
      for (let i = 0; i < (up ? 5 - quotient : quotient - 4); ++i)
        await press(up ? 'ArrowUp' : 'ArrowDown');
      seen = await until(cdp, `steered to ${quotient}`,
        (s) => s.active && s.active.valuetext === String(quotient));
    }
    const right = question > 1;
    seen = await until(cdp, `question ${question} scored`,
      (s) => /^(まる|ばつ)、/.test(s.live || ''), 60);
    check(`question ${question}: ${dividend} わる ${divisor} is marked ${right ? 'right' : 'wrong'}`,
      seen.live === (right ? `まる、${quotient} てん` : `ばつ、マイナス ${quotient} てん`), seen.live);
    if (question === 1)
      common('game, scored', seen);
    seen = await until(cdp, `question ${question} totalled`,
      (s) => /^(いちばい|にばい|さんばい)、ごうけい /.test(s.live || ''), 60);
    if (seen.live.includes('おしまい'))
      break;
    if (question === 20) {
      fail('no end was told after 20 questions');
      break;
    }
  }
  common('game, results', seen);
  for (const words of ['もんだいすう', 'あわせたかず', 'せいかくさ', 'はじめに　もどる を おしてね'])
    check(`the results tell ${words}`, seen.live.includes(words), seen.live);
  await press('Tab');
  await until(cdp, 'Tab goes to the way back', pointedAt('button', 'はじめに　もどる'));
  await press('Enter');
  seen = await until(cdp, 'back at the title', (s) => s.live === titleSaid && !s.active);
  common('title again', seen);
  await context.close();
}

(async () => {
  const { server, url } = await serve(pageDir);
  let browser;
  try {
    browser = await launch(['--force-renderer-accessibility']);
    await play(browser, url);
  } catch (error) {
    fail(error.stack || String(error));
  } finally {
    if (browser)
      await browser.close();
    server.kill();
  }
  if (failures.length) {
    console.log(`${failures.length} failed`);
    process.exit(1);
  }
  console.log('all passed');
})();
