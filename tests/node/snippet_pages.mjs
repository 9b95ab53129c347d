// Runs the snippet boards' fragments and the calculation pages in headless
// Chromium and checks what a visitor would see. DIR holds the fragments as
// the command line writes them (UTF-8): html_N.txt, js_N.txt,
// select_left.txt, select_right.txt, and the saved pages calc_N.htm
// (Windows-1254). Prints one line per check; exits 1 when any failed.
// Usage: node snippet_pages.mjs DIR [CHROMIUM]
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const [dir, executable = "/usr/bin/chromium"] = process.argv.slice(2);
const read = (name) => readFileSync(join(dir, name), "utf8");
let failures = 0;
function check(what, actual, expected) {
  const ok = JSON.stringify(actual) === JSON.stringify(expected);
  if (!ok) ++failures;
  console.log(`${ok ? "ok  " : "FAIL"} ${what}: ${JSON.stringify(actual)}${ok ? "" : " expected " + JSON.stringify(expected)}`);
}

const browser = await chromium.launch({ executablePath: executable, args: ["--no-sandbox"] });
try {
  const page = await browser.newPage();
  const errors = [];
  const dialogs = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("dialog", (d) => { dialogs.push(d.message()); d.accept(); });
  const show = (body) => page.setContent(`<html><head><meta charset="utf-8"></head><body>${body}</body></html>`);
  const options = () => page.$$eval("select option", (os) => os.map((o) => [o.value, o.text]));

  // Every select fragment parses into its list.
  const lists = { 0: [3, "SEÇİNİZ", "ERKEK"], 3: [8, "SEÇİNİZ", "PAZAR"], 4: [82, "SEÇİNİZ", "DÜZCE"],
                  5: [82, "SEÇİNİZ", "81"], 6: [84, "SEÇİNİZ", "392"], 7: [11, "SEÇİNİZ", ""],
                  11: [9, "SEÇİNİZ", " 0.0 "], 12: [301, "100", "30"], 13: [301, "4", "1"], 14: [11, "SEÇİNİZ", "9"] };
  for (const [box, [count, first, last]] of Object.entries(lists)) {
    await show(`<form>${read(`html_${box}.txt`)}</form>`);
    const o = await options();
    check(`html ${box} options`, [o.length, o[0][0], o[o.length - 1][0]], [count, first, last]);
  }
  await show(`<form>${read("html_6.txt")}</form>`);
  check("html 6 İstanbul", (await options()).filter(([v]) => v === "212" || v === "216").map(([, t]) => t),
        ["İSTANBUL (AVRUPA YAKASI)", "İSTANBUL (ANADOLU YAKASI)"]);
  await show(`<form>${read("html_13.txt")}</form>`);
  check("html 13 third", (await options())[2], ["3,98", "99,53"]);
  for (const box of [8, 9]) {
    await show(`<form>${read(`html_${box}.txt`)}</form>`);
    check(`html ${box} input`, await page.$$eval("input", (is) => is.length), 1);
  }

  // The builder's lists: quotes, "<" and ";" as typed.
  for (const [side, expected] of [["left", [["A", "1"], ["\"q<x>\"", "v"], ["<b>&", "2"], ["C", ""]]],
                                  ["right", [["1", "A"], ["v", "\"q<x>\""], ["2", "<b>&"], ["", "C"]]]]) {
    await show(`<form>${read(`select_${side}.txt`)}</form>`);
    check(`select ${side}`, [await options(), await page.$$eval("select", (s) => s.length)], [expected, 1]);
  }

  // The board's functions on sample values.
  const script = [0, 2, 4, 5, 7, 10, 16, 18].map((k) => read(`js_${k}.txt`)).join("\n");
  await show(`<script>${script}</script><form name="f"><input name="t" type="text">` +
             `<select name="s"><option>EVET</option><option>HAYIR</option><option>DİĞER</option></select>` +
             `<input name="DIGER_OKUL" type="text" style="visibility:hidden"></form>`);
  const run = (fn, value, extra = "") =>
    page.evaluate(([fn, value, extra]) => {
      const t = document.forms.f.t;
      t.value = value;
      eval(`${fn}(t${extra})`);
      return t.value;
    }, [fn, value, extra]);
  const samples = [["rakamla", "ab1", "", "1"], ["rakamla", "a1b2cc3!!", "", "123"], ["rakamla", "xyz", "", ""],
                   ["rakamla_bosluk", "a1  b2 x  3", "", "1 2 3"], ["rakamla_bosluk", "aa1    2", "", "1 2"],
                   ["rakamla_nokta", "1,5a..2b", "", "1.5.2"], ["rakamla_nokta", "ab1...5", "", "1.5"],
                   ["rakammax", "ab12", ",31", "12"], ["rakammax", "4x5", ",31", ""],
                   ["ucase", "istanbul ılık iğdır", "", "İSTANBUL ILIK İĞDIR"],
                   ["email", "İsmail Çağ@Örnek.com", "", "ismailcag@ornek.com"],
                   ["email", "a/b+c,d*e#f\\g İİ", "", "abcdefgii"]];
  for (const [fn, value, extra, expected] of samples) check(`${fn}(${JSON.stringify(value)})`, await run(fn, value, extra), expected);
  const choose = (fn, value) => page.evaluate(([fn, value]) => {
    const f = document.forms.f;
    f.s.value = value;
    eval(`${fn}(f.s, f.DIGER_OKUL)`);
    return [f.DIGER_OKUL.style.visibility, f.DIGER_OKUL.value, f.DIGER_OKUL.disabled];
  }, [fn, value]);
  check("gizli DİĞER", await choose("gizli", "DİĞER"), ["visible", "", false]);
  check("gizli HAYIR", await choose("gizli", "HAYIR"), ["hidden", "-", false]);
  check("lock HAYIR", (await choose("lock", "HAYIR"))[2], true);
  check("lock EVET", (await choose("lock", "EVET"))[2], false);
  check("board script errors", errors.splice(0), []);

  // The calculation pages as saved, in their own code page.
  const open = async (k) => {
    dialogs.length = 0;
    await page.goto(pathToFileURL(join(dir, `calc_${k}.htm`)).href);
  };
  const value = (name) => page.inputValue(`[name='${name}']`);

  await open(0);
  check("calc 0 title", await page.title(), "DİK ÜÇGEN HESAPLAMA");
  await page.fill("[name=T1]", "3");
  await page.fill("[name=T2]", "4");
  await page.click("input[value=HESAPLA]");
  check("calc 0 hypotenuse", [await value("T3"), dialogs], ["5.00", ["OK"]]);
  await page.fill("[name=T2]", "");
  dialogs.length = 0;
  await page.click("input[value=HESAPLA]");
  check("calc 0 incomplete", dialogs, ["Bilgileri Tamamlayınız.."]);

  await open(1);
  for (const [n, v] of [["T1", "1"], ["T2", "-3"], ["T3", "2"]]) await page.fill(`[name=${n}]`, v);
  await page.click("input[value=HESAPLA]");
  check("calc 1 roots", [await value("T4"), await value("T5"), await value("T6"), await value("T7"), dialogs],
        ["1", "1", "2", "IKI ADET KOK VARDIR", ["HESAPLAMA TAMAMLANDI"]]);
  for (const [n, v] of [["T1", "1"], ["T2", "2"], ["T3", "1"]]) await page.fill(`[name=${n}]`, v);
  await page.click("input[value=HESAPLA]");
  check("calc 1 one root", [await value("T5"), await value("T7")], ["-1", "BIR ADET KOK VARDIR"]);

  await open(2);
  check("calc 2 text", (await page.innerText("body")).includes("It's been: 35.5"), true);
  await page.click("input[value='Click me!']");
  check("calc 2 button", dialogs, ["78"]);

  await open(3);
  await page.fill("[name=T4]", "3");
  await page.selectOption("[name=Y1]", "3,7");
  await page.click("input[value='YENİ ORTALAMAYI HESAPLA']");
  check("calc 3 averages", [await value("T3"), await value("T7"), dialogs], ["1.64", "1.80", ["HESAPLAMA TAMAMLANDI"]]);

  await open(4);  // VBScript: the browser only shows the form
  check("calc 4 form", await page.$$eval("input", (is) => is.length), 6);

  await open(5);
  check("calc 5 rows", await page.$$eval("select", (s) => s.length), 30);
  await page.fill("[name=K1]", "3");
  await page.selectOption("[name=Y1]", "3,7");
  await page.fill("[name=K2]", "4");
  await page.selectOption("[name=E2]", "2");
  await page.click("input[value=HESAPLA]");
  const names = ["ort1", "kredi2", "KREDIXNOT2", "ort2", "kredi3", "kredixnot3", "ort3"];
  const got = [];
  for (const n of names) got.push(await value(n));
  check("calc 5 totals", [got, dialogs], [["1.93", "73", "154.10", "2.11", "7", "27.10", "3.87"], ["HESAPLAMA TAMAMLANDI"]]);

  await open(6);
  for (const [n, v] of [["T1", "50"], ["T3", "60"], ["T5", "80,5"], ["T7", "70"]]) await page.fill(`[name=${n}]`, v);
  await page.click("input[value=hesapla]");
  check("calc 6 weighted", [await value("T9"), dialogs], ["65.05", ["hesaplama tamamlandı"]]);

  // Input that gives no number (letters, an empty box, a zero divisor, a
  // value too large for the result) is refused in the page's own words:
  // no NaN or Infinity in a result box, no success message.
  const refusals = [
    // [page, boxes filled, what the page says (an alert, or T7 on page 1)]
    [0, { T1: "abc", T2: "4" }, "Kenar Uzunlukları Sayı Olmalıdır.."],
    [0, { T1: "3", T2: "4x" }, "Kenar Uzunlukları Sayı Olmalıdır.."],
    [0, { T1: "", T2: "4" }, "Bilgileri Tamamlayınız.."],
    [0, { T1: "1e200", T2: "4" }, "Sayılar Çok Büyük, Hesaplanamadı.."],
    [1, { T1: "x", T2: "2", T3: "1" }, "a, b VE c SAYI OLMALIDIR"],
    [1, { T1: "0", T2: "2", T3: "1" }, "a SIFIR OLAMAZ"],
    [1, { T1: "1", T2: "1e200", T3: "1" }, "SAYILAR COK BUYUK, HESAPLANAMADI"],
    [1, { T1: "1e-320", T2: "1", T3: "0" }, "SAYILAR COK BUYUK, HESAPLANAMADI"],
    [3, { T1: "0" }, "ALINAN TOPLAM KREDİ SIFIR OLAMAZ"],
    [3, { T1: "abc" }, "TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"],
    [3, { T2: "" }, "TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"],
    [3, { T5: "iki" }, "2. DERSİN KREDİSİ SAYI OLMALIDIR"],
    [3, { T1: "1e-200", T2: "1e200" }, "SAYILAR ÇOK BÜYÜK, HESAPLANAMADI"],
    [5, { kredi1: "" }, "ÖNCEKİ TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"],
    [5, { kredi1: "0" }, "ÖNCEKİ TOPLAM KREDİ SIFIR OLAMAZ"],
    [5, { kredixnot1: "abc" }, "ÖNCEKİ TOPLAM KREDİ VE KREDİ x NOT TOPLAMI SAYI OLMALIDIR"],
    [5, { K3: "" }, "3. DERSİN KREDİSİ SAYI OLMALIDIR"],
    [5, { kredi1: "1e-200", kredixnot1: "1e200" }, "SAYILAR ÇOK BÜYÜK, HESAPLANAMADI"],
    [6, { T1: "50", T3: "60", T5: "80", T7: "" }, "notlar ve yüzdeler sayı olmalıdır"],
    [6, { T1: "50", T3: "altmış", T5: "80", T7: "70" }, "notlar ve yüzdeler sayı olmalıdır"],
    [6, { T1: "1e308", T3: "60", T5: "80", T7: "70" }, "sayılar çok büyük, hesaplanamadı"],
  ];
  const buttons = { 0: "HESAPLA", 1: "HESAPLA", 3: "'YENİ ORTALAMAYI HESAPLA'", 5: "HESAPLA", 6: "hesapla" };
  const success = ["OK", "HESAPLAMA TAMAMLANDI", "hesaplama tamamlandı"];
  for (const [k, boxes, said] of refusals) {
    await open(k);
    for (const [n, v] of Object.entries(boxes)) await page.fill(`[name=${n}]`, v);
    await page.click(`input[value=${buttons[k]}]`);
    const shown = await page.$$eval("input[type=text]", (is) => is.map((i) => i.value));
    const what = `calc ${k} refuses ${JSON.stringify(boxes)}`;
    check(what, [k === 1 ? await value("T7") : dialogs[0], dialogs.some((d) => success.includes(d)),
                 shown.filter((v) => /NaN|Infinity/.test(v))], [said, false, []]);
  }

  check("calc script errors", errors, []);
} finally {
  await browser.close();
}
process.exit(failures ? 1 : 0);
