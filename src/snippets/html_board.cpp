#include "snippets/html_board.h"

#include <vector>

namespace tezgah::snippets {
namespace {

constexpr const char* kHeadWithBlank = R"(<select name="Select1"style="width: 400px">)";
constexpr const char* kHeadWithoutBlank = R"(<select name="Select1"style="width:400px">)";
constexpr const char* kChoose = "SEÇİNİZ";

// The provinces in the order of their official numbers.
constexpr const char* kProvinces[] = {
    "ADANA", "ADIYAMAN", "AFYON", "AĞRI", "AMASYA", "ANKARA", "ANTALYA", "ARTVİN", "AYDIN", "BALIKESİR",
    "BİLECİK", "BİNGÖL", "BİTLİS", "BOLU", "BURDUR", "BURSA", "ÇANAKKALE", "ÇANKIRI", "ÇORUM", "DENİZLİ",
    "DİYARBAKIR", "EDİRNE", "ELAZIĞ", "ERZİNCAN", "ERZURUM", "ESKİŞEHİR", "GAZİANTEP", "GİRESUN", "GÜMÜŞHANE",
    "HAKKARİ", "HATAY", "ISPARTA", "İÇEL", "İSTANBUL", "İZMİR", "KARS", "KASTAMONU", "KAYSERİ", "KIRKLARELİ",
    "KIRŞEHİR", "KOCAELİ", "KONYA", "KÜTAHYA", "MALATYA", "MANİSA", "K.MARAŞ", "MARDİN", "MUĞLA", "MUŞ",
    "NEVŞEHİR", "NİĞDE", "ORDU", "RİZE", "SAKARYA", "SAMSUN", "SİİRT", "SİNOP", "SİVAS", "TEKİRDAĞ", "TOKAT",
    "TRABZON", "TUNCELİ", "ŞANLIURFA", "UŞAK", "VAN", "YOZGAT", "ZONGULDAK", "AKSARAY", "BAYBURT", "KARAMAN",
    "KIRIKKALE", "BATMAN", "ŞIRNAK", "BARTIN", "ARDAHAN", "IĞDIR", "YALOVA", "KARABÜK", "KİLİS", "OSMANİYE",
    "DÜZCE",
};

struct Entry {
  const char* label;
  const char* value;
};

// Telephone area codes, alphabetical; two labels break before their end.
constexpr Entry kAreaCodes[] = {
    {"ADANA", "322"}, {"ADIYAMAN", "416"}, {"AFYON", "272"}, {"AĞRI", "472"}, {"AKSARAY", "382"},
    {"AMASYA", "358"}, {"ANKARA", "312"}, {"ANTALYA", "242"}, {"ARDAHAN", "478"}, {"ARTVİN", "466"},
    {"AYDIN", "256"}, {"BALIKESİR", "266"}, {"BARTIN", "378"}, {"BATMAN", "488"}, {"BAYBURT", "458"},
    {"BİLECİK", "228"}, {"BİNGÖL", "426"}, {"BİTLİS", "434"}, {"BOLU", "374"}, {"BURDUR", "248"},
    {"BURSA", "224"}, {"ÇANAKKALE", "286"}, {"ÇANKIRI", "376"}, {"ÇORUM", "364"}, {"DENİZLİ", "258"},
    {"DİYARBAKIR", "412"}, {"DÜZCE", "380"}, {"EDİRNE", "284"}, {"ELAZIĞ", "424"}, {"ERZİNCAN", "446"},
    {"ERZURUM", "442"}, {"ESKİŞEHİR", "222"}, {"GAZİANTEP", "342"}, {"GİRESUN", "454"}, {"GÜMÜŞHANE", "456"},
    {"HAKKARİ", "438"}, {"HATAY", "326"}, {"IĞDIR", "476"}, {"ISPARTA", "246"}, {"İÇEL", "324"},
    {"İSTANBUL (AVRUPA YAKASI)\r\n", "212"}, {"İSTANBUL (ANADOLU YAKASI)\r\n", "216"}, {"İZMİR", "232"},
    {"KARABÜK", "370"}, {"KARAMAN", "338"}, {"KARS", "474"}, {"KASTAMONU", "366"}, {"KAYSERİ", "352"},
    {"KIRIKKALE", "318"}, {"KIRKLARELİ", "288"}, {"KIRŞEHİR", "386"}, {"KİLİS", "348"}, {"K.MARAŞ", "344"},
    {"KOCAELİ", "262"}, {"KONYA", "332"}, {"KÜTAHYA", "274"}, {"MALATYA", "422"}, {"MANİSA", "236"},
    {"MARDİN", "482"}, {"MUĞLA", "252"}, {"MUŞ", "436"}, {"NEVŞEHİR", "384"}, {"NİĞDE", "388"}, {"ORDU", "452"},
    {"OSMANİYE", "328"}, {"RİZE", "464"}, {"SAKARYA", "264"}, {"SAMSUN", "362"}, {"SİİRT", "484"},
    {"SİNOP", "368"}, {"SİVAS", "346"}, {"ŞANLIURFA", "414"}, {"ŞIRNAK", "486"}, {"TEKİRDAĞ", "282"},
    {"TOKAT", "356"}, {"TRABZON", "462"}, {"TUNCELİ", "428"}, {"UŞAK", "276"}, {"VAN", "432"},
    {"YALOVA", "226"}, {"YOZGAT", "354"}, {"ZONGULDAK", "372"}, {"K.KIBRIS TÜRK \r\nCUMHURİYETİ", "392"},
};

constexpr const char* kColours[] = {"SİYAH", "KAHVERENGİ", "KIRMIZI", "TURUNCU", "SARI",
                                    "YEŞİL", "MAVİ", "MOR", "GRİ", "BEYAZ"};
constexpr const char* kWeekDays[] = {"PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR"};
constexpr Entry kLetterGrades[] = {{"AA ", " 4.0 "}, {"BA ", " 3.5"},  {"BB ", " 3.0 "}, {"CB ", " 2.5 "},
                                   {"CC ", " 2.0 "}, {"DC ", " 1.5 "}, {"DD ", " 1.0 "}, {"FF ", " 0.0 "}};

// One fragment under construction: the head, the options, the end.
class Select {
 public:
  Select(const char* head, bool choose) : text_(std::string(head) + "\r\n") {
    if (choose) option(kChoose, kChoose);
  }
  Select& option(std::string_view value, std::string_view label) {
    text_ += "<option value=\"";
    text_ += value;
    text_ += "\">";
    text_ += label;
    text_ += "</option>\r\n";
    return *this;
  }
  std::string done() { return text_ + "</select>\r\n"; }

 private:
  std::string text_;
};

template <std::size_t N>
std::string SameValueList(const char* head, const char* const (&labels)[N]) {
  Select s(head, true);
  for (const char* l : labels) s.option(l, l);
  return s.done();
}

std::string GradeConversion(const char* head, bool percentIsValue) {
  Select s(head, false);
  for (int g = 400; g >= 100; --g) {
    const std::string grade = Hundredths(g), percent = Hundredths(GradePercentHundredths(g));
    if (percentIsValue) {
      s.option(percent, grade);
    } else {
      s.option(grade, percent);
    }
  }
  return s.done();
}

std::string EscapeHtml(std::string_view text, bool inValue) {
  std::string out;
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"' && inValue) {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string Hundredths(int value) {
  std::string out = std::to_string(value / 100);
  const int frac = value % 100;
  if (frac == 0) return out;
  out += ',';
  out += static_cast<char>('0' + frac / 10);
  if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
  return out;
}

int GradePercentHundredths(int hundredths) { return (9000 + 70 * (hundredths - 100)) / 3; }

std::string HtmlBoxText(int k) {
  switch (k) {
    case 0: return Select(kHeadWithoutBlank, true).option("KIZ", "KIZ").option("ERKEK", "ERKEK").done();
    case 1: return Select(kHeadWithBlank, true).option("EVET", "EVET").option("HAYIR", "HAYIR").done();
    case 2: return Select(kHeadWithBlank, true).option("", "YAPTI").option("", "YAPMADI").done();
    case 3: return SameValueList(kHeadWithoutBlank, kWeekDays);
    case 4: return SameValueList(kHeadWithoutBlank, kProvinces);
    case 5: {
      Select s(kHeadWithBlank, true);
      int number = 0;
      for (const char* p : kProvinces) s.option(std::to_string(++number), p);
      return s.done();
    }
    case 6: {
      Select s(kHeadWithBlank, true);
      for (const Entry& e : kAreaCodes) s.option(e.value, e.label);
      return s.done();
    }
    case 7: {
      Select s(kHeadWithBlank, true);
      for (int n = 1; n <= 10; ++n) s.option("", std::to_string(n));
      return s.done();
    }
    case 8: return "<input name=\"Button1\" type=\"button\" value=\"button\" />\r\n";
    case 9: return "<input name=\"Text1\" type=\"text\" />";
    case 10: return SameValueList(kHeadWithBlank, kColours);
    case 11: {
      Select s(kHeadWithBlank, true);
      for (const Entry& e : kLetterGrades) s.option(e.value, e.label);
      return s.done();
    }
    case 12: return GradeConversion(kHeadWithoutBlank, true);
    case 13: return GradeConversion(kHeadWithBlank, false);
    case 14: {
      Select s(kHeadWithBlank, true);
      int value = 0;
      for (const char* c : kColours) s.option(std::to_string(value++), c);
      return s.done();
    }
    default: return {};
  }
}

std::string SelectBuilderStartLines() {
  static constexpr const char* kMonths[] = {"OCAK",    "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                            "TEMMUZ",  "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
  std::string text = std::string(kChoose) + "\r\n";
  int number = 0;
  for (const char* m : kMonths) text += std::string(m) + ";" + std::to_string(++number) + "\r\n";
  return text;
}

std::string SelectListBuilder(std::string_view lines, bool valuesLeft) {
  std::string out = std::string(kHeadWithBlank) + "\r\n";
  std::string_view rest = TrimBlanks(lines);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool blankOnly = true;
    for (char c : line) blankOnly = blankOnly && IsBlank(c);
    if (blankOnly) continue;
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(';', from)) != std::string_view::npos; from = at + 1)
      parts.push_back(line.substr(from, at - from));
    parts.push_back(line.substr(from));
    if (parts.size() > 2) continue;
    const std::string_view left = parts[0], right = parts.size() == 2 ? parts[1] : parts[0];
    const std::string_view value = valuesLeft ? left : right, label = valuesLeft ? right : left;
    out += "<option value=\"" + EscapeHtml(value, true) + "\">" + EscapeHtml(label, false) + "</option>\r\n";
  }
  return out + "</select>";
}

}  // namespace tezgah::snippets
