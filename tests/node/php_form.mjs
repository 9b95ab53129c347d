// Uses the PHP page set's entry form in headless Chromium as a visitor does:
// opens the folder's address (its index page), types each text box, KAYDET,
// accepts the confirmation, and reads the answer; then reloads the answer
// and follows its "Ana sayfaya Dön" link. Prints, as JSON, {"url",
// "status", "text"} of the answer, "reloaded" (the same after the reload)
// and "home" (the address the link leads to, and whether the form is there).
// Usage: node php_form.mjs URL VALUES_JSON [CHROMIUM]
import { chromium } from "playwright-core";

const [url, valuesJson, executable = "/usr/bin/chromium"] = process.argv.slice(2);
const values = JSON.parse(valuesJson);
const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  const shown = async (response) => ({
    url: page.url(),
    status: response ? response.status() : 0,
    text: await page.innerText("body"),
  });
  await page.goto(url);
  const boxes = page.locator("form[action='ekle.php'] input[type='text']");
  const count = await boxes.count();
  for (let i = 0; i < count; ++i) await boxes.nth(i).fill(values[i] ?? "x");
  const [answer] = await Promise.all([
    page.waitForResponse((r) => r.url().includes("ekle.php") && r.status() !== 303),
    page.click("input[name='B1']"),
  ]);
  await page.waitForLoadState();
  const result = await shown(answer);
  result.reloaded = await shown(await page.reload());
  const [home] = await Promise.all([page.waitForNavigation(), page.click("a[href='.']")]);
  result.home = { url: page.url(), status: home ? home.status() : 0,
                  form: await page.locator("form[action='ekle.php']").count() };
  process.stdout.write(JSON.stringify(result));
} finally {
  await browser.close();
}
