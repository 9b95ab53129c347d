// Fills the converter's entry page in headless Chromium as a visitor does:
// each text box typed in order and left (so its onblur runs), KAYDET, every
// confirmation accepted, and, when the page shows the typed values first,
// KAYDIMI TAMAMLA. Prints {"url", "text"} of the page that answers as JSON.
// OPTIONS_JSON may ask for the visitor's detours:
//   "back": in the preview, "<<DÜZENLEMEYE GERİ DÖN" first; the answer then
//     also holds "back": {url, formShown, previewGone, values} as the page
//     stood after it, before KAYDET is pressed again;
//   "unlimit": the boxes' maxlength taken away before typing (a visitor who
//     edits the page), so that the server's own check is what refuses;
//   "reload": the answer page reloaded; its text then is "reloaded";
//   "home": the answer's "Ana sayfaya Dön" followed; "home" is then
//     {url, form} of the page it leads to (form: whether it is the entry form).
// Usage: node entry_form.mjs URL VALUES_JSON [OPTIONS_JSON]
// (CHROMIUM in the environment names the browser, /usr/bin/chromium else.)
import { chromium } from "playwright-core";

const [url, valuesJson, optionsJson = "{}"] = process.argv.slice(2);
const values = JSON.parse(valuesJson);
const options = JSON.parse(optionsJson);
const executable = process.env.CHROMIUM || "/usr/bin/chromium";
const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  page.setDefaultTimeout(10000);
  page.on("dialog", (dialog) => dialog.accept());
  await page.goto(url);
  const boxes = page.locator("form[name='dosya'] input[type='text']");
  const count = await boxes.count();
  if (options.unlimit)
    await page.evaluate(() => document.querySelectorAll("input[maxlength]").forEach((i) => i.removeAttribute("maxlength")));
  for (let i = 0; i < count; ++i) {
    await boxes.nth(i).fill(values[i] ?? "x");
    await boxes.nth(i).press("Tab");
  }
  const result = {};
  await page.click("input[name='B1']");
  // With the preview the values are shown again, read-only, with their own button.
  const complete = page.locator("input[name='KAYIT']");
  let preview = await complete.waitFor({ timeout: 3000 }).then(() => true, () => false);
  if (preview && options.back) {
    await page.click("input[value='<<DÜZENLEMEYE GERİ DÖN']");
    result.back = {
      url: page.url(),
      formShown: await page.locator("form[name='dosya']").isVisible(),
      previewGone: (await complete.count()) === 0,
      values: await boxes.evaluateAll((all) => all.map((b) => b.value)),
    };
    await page.click("input[name='B1']");
    preview = await complete.waitFor({ timeout: 3000 }).then(() => true, () => false);
  }
  if (preview) await complete.click();
  await page.waitForURL(/ekleform\.php/);
  await page.waitForLoadState();
  result.url = page.url();
  result.text = await page.innerText("body");
  if (options.reload) {
    await page.reload();
    result.reloaded = await page.innerText("body");
  }
  if (options.home) {
    await Promise.all([page.waitForNavigation(), page.click("text=Ana sayfaya Dön")]);
    result.home = { url: page.url(), form: (await page.locator("form[name='dosya']").count()) === 1 };
  }
  process.stdout.write(JSON.stringify(result));
} finally {
  await browser.close();
}
