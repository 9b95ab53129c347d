// Fills INDEX.HTML of the page windows in headless Chromium as a visitor
// does (each box typed and left, KAYDET, every confirmation accepted, and
// KAYDIMI TAMAMLA when the page shows the values first), catches the POST to
// ekleform.asp and prints the posted fields as JSON, decoded from the page's
// Windows-1254. The page is served from a made-up origin, so no server runs.
// Usage: node web_entry_form.mjs INDEX_HTML VALUES_JSON [CHROMIUM]
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";

const [file, valuesJson, executable = "/usr/bin/chromium"] = process.argv.slice(2);
const values = JSON.parse(valuesJson);
const origin = "http://pages.invalid";
const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  let posted = null;
  await page.route(`${origin}/**`, async (route) => {
    const request = route.request();
    if (request.url().endsWith("/index.html"))
      return route.fulfill({ body: readFileSync(file), contentType: "text/html; charset=windows-1254" });
    posted = { url: request.url(), method: request.method(), body: request.postDataBuffer() };
    return route.fulfill({ body: "ok", contentType: "text/plain" });
  });
  await page.goto(`${origin}/index.html`);
  const boxes = page.locator("form[action='ekleform.asp'] input[type='text']");
  const count = await boxes.count();
  for (let i = 0; i < count; ++i) {
    await boxes.nth(i).fill(values[i] ?? "X");
    await boxes.nth(i).press("Tab");
  }
  await page.click("input[name='B1']");
  const complete = page.locator("input[name='KAYIT']");
  const preview = await complete.waitFor({ timeout: 3000 }).then(() => true, () => false);
  if (preview) await complete.click();
  for (let i = 0; i < 50 && !posted; ++i) await page.waitForTimeout(100);
  if (!posted) throw new Error("no POST reached ekleform.asp");
  // application/x-www-form-urlencoded in the page's code page
  const decoder = new TextDecoder("windows-1254");
  const fields = {};
  for (const pair of posted.body.toString("latin1").split("&")) {
    const [k, v = ""] = pair.split("=").map((s) => {
      const bytes = Buffer.from(s.replace(/\+/g, " ").replace(/%([0-9A-F]{2})/gi, (_, h) => String.fromCharCode(parseInt(h, 16))), "latin1");
      return decoder.decode(bytes);
    });
    fields[k] = v;
  }
  process.stdout.write(JSON.stringify({ url: posted.url, method: posted.method, preview, fields }));
} finally {
  await browser.close();
}
