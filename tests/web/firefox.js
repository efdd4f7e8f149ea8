// Debian's Firefox ESR for the browser tests, driven by npm's puppeteer-core over WebDriver BiDi
// (no browser download), behind the few calls of playwright-core's the tests make, so that one
// test plays both engines.
'use strict';

const puppeteer = require('puppeteer-core');

const FIREFOX = process.env.ZARVELLA_FIREFOX || '/usr/bin/firefox-esr';

// "Shift+Tab" and the like, as Playwright writes them.
async function press(keyboard, keys) {
  const parts = keys.split('+');
  const key = parts.pop();
  for (const held of parts) await keyboard.down(held);
  await keyboard.press(key);
  for (const held of parts.reverse()) await keyboard.up(held);
}

function adapted(page) {
  const calls = {
    waitForTimeout: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    isVisible: (selector) => page.evaluate((selector) => {
      const element = document.querySelector(selector);
      return !!element && getComputedStyle(element).display !== 'none' && element.getClientRects().length > 0;
    }, selector),
    waitForSelector: (selector, options = {}) =>
      page.waitForSelector(selector, { visible: options.state === 'visible', timeout: options.timeout }),
    waitForFunction: (test, arg, options = {}) =>
      page.waitForFunction(test, { timeout: options.timeout || 30000, polling: options.polling || 'raf' }, arg),
    keyboard: { press: (keys) => press(page.keyboard, keys), down: (k) => page.keyboard.down(k), up: (k) => page.keyboard.up(k) },
    // Script errors only: Firefox also reports a fetch cut short by leaving the page ("Failed to
    // load ..."), which Chromium gives as a console message.
    on: (event, handler) => page.on(event, event !== 'pageerror' ? handler
      : (error) => { if (!/^Failed to load ‘/.test(error.message)) handler(error); }),
  };
  return new Proxy(page, {
    get: (target, name) => (name in calls ? calls[name] : typeof target[name] === 'function' ? target[name].bind(target) : target[name]),
  });
}

// A browser with one page of the size asked (a phone by default), as playwright's context gives.
async function firefoxPhone(phone, options = {}) {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
  const { viewport, deviceScaleFactor, isMobile, hasTouch } = { ...phone, ...options };
  const pages = [];
  const context = {
    async newPage() {
      const page = await browser.newPage();
      await page.setViewport({ ...viewport, deviceScaleFactor, isMobile, hasTouch });
      pages.push(page);
      return adapted(page);
    },
    async setOffline(offline) {
      for (const page of pages) await page.setOfflineMode(offline);
    },
  };
  return { browser, context };
}

module.exports = { firefoxPhone, FIREFOX };
