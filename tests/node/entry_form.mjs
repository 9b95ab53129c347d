// Fills the converter's entry page in headless Chromium as a visitor does:
// each text box typed in order and left (so its onblur runs), KAYDET, every
// confirmation accepted, and, when the page shows the typed values first,
// KAYDIMI TAMAMLA. Prints {"url", "text"} of the page that answers as JSON.
// Usage: node entry_form.mjs URL VALUES_JSON [CHROMIUM]
import { chromium } from "playwright-core";

const [url, valuesJson, executable = "/usr/bin/chromium"] = process.argv.slice(2);
const values = JSON.parse(valuesJson);
const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(url);
  const boxes = page.locator("form[action='ekleform.php'] input[type='text']");
  const count = await boxes.count();
  for (let i = 0; i < count; ++i) {
    await boxes.nth(i).fill(values[i] ?? "x");
    await boxes.nth(i).press("Tab");
  }
  await page.click("input[name='B1']");
  // With the preview the form is written again, read-only, with its own button.
  const complete = page.locator("input[name='KAYIT']");
  const preview = await complete.waitFor({ timeout: 3000 }).then(() => true, () => false);
  if (preview) await complete.click();
  await page.waitForURL(/ekleform\.php/);
  process.stdout.write(JSON.stringify({ url: page.url(), text: await page.innerText("body") }));
} finally {
  await browser.close();
}
