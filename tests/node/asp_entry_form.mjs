// Uses an ASP set's form page in headless Chromium as a visitor does:
// default.asp (or form.asp) and anket.asp. It first sends the form empty
// (the page's checks must stop it), then fills every box, ticks answer 3 of
// every question, accepts each confirmation and catches the POST.
// Prints JSON: the alerts, the box focused after the empty send, whether
// that send was stopped, the POST's address and method and its fields,
// decoded from the page's Windows-1254. Served from a made-up origin.
// Usage: node asp_entry_form.mjs PAGE VALUES_JSON [CHROMIUM]
import { readFileSync } from "node:fs";
import { basename } from "node:path";
import { chromium } from "playwright-core";

const [file, valuesJson, executable = "/usr/bin/chromium"] = process.argv.slice(2);
const values = JSON.parse(valuesJson);
const origin = "http://pages.invalid";
const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  const alerts = [];
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (dialog) => {
    if (dialog.type() === "alert") alerts.push(dialog.message());
    dialog.accept();
  });
  let posted = null;
  await page.route(`${origin}/**`, async (route) => {
    const request = route.request();
    if (request.method() === "GET" && request.url().endsWith("/" + basename(file)))
      return route.fulfill({ body: readFileSync(file), contentType: "text/html; charset=windows-1254" });
    posted = { url: request.url(), method: request.method(), body: request.postDataBuffer() };
    return route.fulfill({ body: "ok", contentType: "text/plain" });
  });
  await page.goto(`${origin}/${basename(file)}`);
  await page.click("input[name='B1']");
  await page.waitForTimeout(200);
  const stopped = posted === null;
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.name);

  const boxes = page.locator("form input[type='text'], form textarea");
  const count = await boxes.count();
  for (let i = 0; i < count; ++i) await boxes.nth(i).fill(values[i] ?? "X");
  const radios = page.locator("form input[type='radio'][value='3']");
  for (let i = 0, n = await radios.count(); i < n; ++i) await radios.nth(i).check();
  await page.click("input[name='B1']");
  for (let i = 0; i < 50 && !posted; ++i) await page.waitForTimeout(100);
  if (!posted) throw new Error("no POST left the form: " + errors.join("; "));
  const decoder = new TextDecoder("windows-1254");
  const fields = [];
  for (const pair of posted.body.toString("latin1").split("&")) {
    fields.push(pair.split("=").map((s) => {
      const bytes = Buffer.from(s.replace(/\+/g, " ").replace(/%([0-9A-F]{2})/gi, (_, h) => String.fromCharCode(parseInt(h, 16))), "latin1");
      return decoder.decode(bytes);
    }));
  }
  process.stdout.write(JSON.stringify({ alerts, errors, stopped, focused, url: posted.url, method: posted.method, fields }));
} finally {
  await browser.close();
}
