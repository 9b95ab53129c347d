#include "base/cli_frame.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "base/cli.h"
#include "base/english_catalogue.h"
#include "base/ui_language.h"

namespace tezgah {
namespace {

// The argument names the tools give their positionals, and the value kinds
// the parser names, as a user reads them.
const std::map<std::string, std::string>& ArgumentNames() {
  static const std::map<std::string, std::string> names = {
      {"COLUMN", "SÜTUN"},   {"DEFINITION-FILE", "TANIM-DOSYASI"}, {"DIR", "KLASÖR"},   {"FIELD", "ALAN"},
      {"FILE", "DOSYA"},     {"FOLDER", "KLASÖR"},                 {"FORM", "FORM"},    {"INPUT", "GİRDİ"},
      {"NAME", "AD"},        {"OUTPUT", "ÇIKTI"},                  {"PAGE", "SAYFA"},   {"PASSWORD", "ŞİFRE"},
      {"PATH", "YOL"},       {"QUERY", "SORGU"},                   {"SOURCE", "KAYNAK"}, {"STATEMENT", "DEYİM"},
      {"TABLE", "TABLO"},    {"TEXT", "METİN"},
  };
  return names;
}

const std::map<std::string, std::string>& KindNames() {
  static const std::map<std::string, std::string> kinds = {
      {"TEXT", "METİN"},      {"INT", "TAMSAYI"},     {"UINT", "DOĞALSAYI"}, {"FLOAT", "ONDALIK"},
      {"NUMBER", "SAYI"},     {"BOOLEAN", "EVET/HAYIR"}, {"ENUM", "SEÇİM"},  {"CHAR", "HARF"},
  };
  return kinds;
}

// The parser's own group names; a tool's own group name is shown as given.
std::string GroupName(const std::string& group) {
  if (group == "Options") return Localized("Seçenekler");
  if (group == "Subcommands") return Localized("Komutlar");
  if (group == "Positionals") return Localized("Argümanlar");
  return Localized(group);
}

std::string Kind(const std::string& kind) {
  if (SpeaksEnglish()) return kind;
  const auto found = KindNames().find(kind);
  return found == KindNames().end() ? kind : found->second;
}

// "INT:INT in [0 - 2]" -> "TAMSAYI (0-2)", "TEXT:{a,b}" -> "METİN {a,b}".
std::string KindText(const std::string& typeName) {
  std::vector<std::string> parts;
  std::stringstream in(typeName);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  if (parts.empty()) return std::string();
  std::string out = Kind(parts[0]);
  static const std::regex range(R"(^\S+ in \[(\S+) - (\S+)\]$)");
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::smatch m;
    if (std::regex_match(parts[i], m, range)) {
      out += " (" + m[1].str() + "-" + m[2].str() + ")";
    } else {
      out += " " + parts[i];
    }
  }
  return out;
}

// Columns count letters, not bytes: Turkish letters take two bytes in UTF-8.
std::size_t Width(const std::string& text) {
  std::size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

// A name and its description in two columns; a long name puts the
// description on the next line, indented.
std::string Columns(const std::string& name, const std::string& description, std::size_t column) {
  std::string out = "  " + name;
  const std::size_t used = 2 + Width(name);
  if (!description.empty()) {
    if (used >= column) {
      out += "\n" + std::string(column, ' ');
    } else {
      out += std::string(column - used, ' ');
    }
    for (char c : description) {
      out += c;
      if (c == '\n') out += std::string(column, ' ');
    }
  }
  return out + "\n";
}

class TurkishFormatter : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* opt, bool positional) const override {
    return Columns(make_option_name(opt, positional) + make_option_opts(opt), make_option_desc(opt),
                   get_column_width());
  }

  std::string make_subcommand(const CLI::App* sub) const override {
    return Columns(sub->get_display_name(true), sub->get_description(), get_column_width());
  }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    std::ostringstream out;
    out << Localized("Kullanım:") << (name.empty() ? "" : " ") << name;
    if (!app->get_options([](const CLI::Option* o) { return o->nonpositional(); }).empty()) {
      out << " " << Localized("[SEÇENEKLER]");
    }
    for (const CLI::Option* o : app->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
      out << " " << make_option_usage(o);
    }
    if (!app->get_subcommands([](const CLI::App* s) { return !s->get_disabled() && !s->get_name().empty(); })
             .empty()) {
      const bool optional = app->get_require_subcommand_min() == 0;
      out << " " << (optional ? "[" : "") << Localized("KOMUT") << (optional ? "]" : "");
    }
    out << "\n";
    return out.str();
  }

  std::string make_description(const CLI::App* app) const override {
    std::string text = app->get_description();
    const std::size_t least = app->get_require_option_min();
    const std::size_t most = app->get_require_option_max();
    if (least == most && least > 0) {
      text += "\n" + Localized("[Aşağıdaki seçeneklerden tam " + std::to_string(least) + " tanesi gerekli]");
    } else if (most > 0) {
      text += "\n" + Localized("[Aşağıdaki seçeneklerden en çok " + std::to_string(most) + " tanesi verilebilir]");
    } else if (least > 0) {
      text += "\n" + Localized("[Aşağıdaki seçeneklerden en az " + std::to_string(least) + " tanesi gerekli]");
    }
    return text.empty() ? std::string() : text + "\n";
  }

  std::string make_group(std::string group, bool positional, std::vector<const CLI::Option*> opts) const override {
    return CLI::Formatter::make_group(GroupName(group), positional, std::move(opts));
  }

  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
    // The base lists each group under its own heading; only the heading's word changes.
    std::string text = CLI::Formatter::make_subcommands(app, mode);
    std::vector<std::string> groups;
    for (const CLI::App* sub : app->get_subcommands({})) {
      if (!sub->get_name().empty()) groups.push_back(sub->get_group());
    }
    for (const std::string& group : groups) {
      const std::string from = "\n" + group + ":\n";
      const std::string to = "\n" + GroupName(group) + ":\n";
      if (from == to) continue;
      for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
      }
    }
    return text;
  }

  std::string make_option_name(const CLI::Option* opt, bool positional) const override {
    if (positional) return TurkishArgumentName(opt->get_name(true, false));
    return opt->get_name(false, true);
  }

  std::string make_option_opts(const CLI::Option* opt) const override {
    std::ostringstream out;
    if (!opt->get_option_text().empty()) {
      out << " " << Localized(opt->get_option_text());
    } else if (opt->get_type_size() != 0) {
      if (!opt->get_type_name().empty()) out << " " << KindText(opt->get_type_name());
      if (!opt->get_default_str().empty()) out << "=" << opt->get_default_str();
      if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) {
        out << " ...";
      } else if (opt->get_expected_min() > 1) {
        out << " x " << opt->get_expected();
      }
      if (opt->get_required()) out << " " << Localized("GEREKLİ");
    }
    if (!opt->get_envname().empty()) out << " " << Localized("(Ortam değişkeni: " + opt->get_envname() + ")");
    if (!opt->get_needs().empty()) {
      out << " " << Localized("Gerektirir:");
      for (const CLI::Option* other : opt->get_needs()) out << " " << make_option_name(other, other->get_positional());
    }
    if (!opt->get_excludes().empty()) {
      out << " " << Localized("Birlikte verilemez:");
      for (const CLI::Option* other : opt->get_excludes()) {
        out << " " << make_option_name(other, other->get_positional());
      }
    }
    return out.str();
  }
};

// The names an English message holds are argument names; show them as help does.
std::string Names(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + TurkishArgumentName(word);
  return out;
}

std::string ValidationText(const std::string& message) {
  std::smatch m;
  static const std::regex range(R"(^(\S+): Value (.*) not in range (\S+) to (\S+)$)");
  static const std::regex member(R"(^(\S+): (.*) not in (\{.*\})$)");
  static const std::regex unconvertible(R"(^(\S+): Value (.*) could not be converted.*$)");
  if (std::regex_match(message, m, range)) {
    return Names(m[1]) + ": \"" + m[2].str() + "\" " + m[3].str() + " ile " + m[4].str() + " arasında değil.";
  }
  if (std::regex_match(message, m, member)) {
    return Names(m[1]) + ": \"" + m[2].str() + "\" şunlardan biri değil: " + m[3].str() + ".";
  }
  if (std::regex_match(message, m, unconvertible)) {
    return Names(m[1]) + ": \"" + m[2].str() + "\" bir sayı değil.";
  }
  const std::size_t colon = message.find(": ");
  if (colon != std::string::npos) return Names(message.substr(0, colon)) + ": geçersiz değer.";
  return "geçersiz değer: \"" + message + "\".";
}

// The parser's failures, by kind; the names in them are taken over.
std::string Translate(const std::string& kind, const std::string& message) {
  std::smatch m;
  if (kind == "RequiredError") {
    static const std::regex one(R"(^(\S+) is required$)");
    static const std::regex oneOf(R"(^Exactly 1 option from \[(.*)\].*$)");
    static const std::regex atLeastOne(R"(^At least 1 option from \[(.*)\].*$)");
    if (message == "A subcommand is required" ||
        (message.rfind("Requires at least", 0) == 0 && message.find("subcommand") != std::string::npos)) {
      return "bir komut gerekli.";
    }
    if (std::regex_match(message, m, one)) return Names(m[1]) + " gerekli.";
    if (std::regex_match(message, m, oneOf)) return "şunlardan tam biri gerekli: " + m[1].str() + ".";
    if (std::regex_match(message, m, atLeastOne)) return "şunlardan en az biri gerekli: " + m[1].str() + ".";
    return "gerekli bir argüman verilmedi.";
  }
  if (kind == "ExtrasError") {
    static const std::regex extras(R"(^The following arguments? (?:was|were) not expected: (.*)$)");
    if (std::regex_match(message, m, extras)) return "beklenmeyen argüman: " + m[1].str();
    return "beklenmeyen argüman.";
  }
  if (kind == "ConversionError") {
    static const std::regex notAllowed(R"(^The value (.*) is not an allowed value for (\S+)$)");
    static const std::regex unconvertible(R"(^Could not convert: (\S+) = (.*)$)");
    static const std::regex flag(R"(^(\S+): (too many inputs for a flag|Should be true/false or a number)$)");
    if (std::regex_match(message, m, notAllowed)) {
      return Names(m[2]) + ": \"" + m[1].str() + "\" verilemez.";
    }
    if (std::regex_match(message, m, unconvertible)) {
      return Names(m[1]) + ": \"" + m[2].str() + "\" bu seçeneğin değeri olamaz.";
    }
    if (std::regex_match(message, m, flag)) return Names(m[1]) + " değer almaz.";
    return "bir değer dönüştürülemedi.";
  }
  if (kind == "ValidationError") return ValidationText(message);
  if (kind == "ArgumentMismatch") {
    static const std::regex exactly(R"(^Expected (?:exactly|at least) (\d+) arguments to (\S+), got (\d+)$)");
    static const std::regex missing(R"(^(\S+): \d+ required .* missing$)");
    static const std::regex bounds(R"(^(\S+): At (?:least|Most) (\d+) required but received (\d+)$)");
    if (std::regex_match(message, m, exactly) || std::regex_match(message, m, bounds)) {
      const bool first = message.rfind("Expected", 0) == 0;
      const std::string name = Names(first ? m[2] : m[1]);
      const std::string want = first ? m[1] : m[2];
      return name + ": " + want + " değer bekleniyordu, " + m[3].str() + " verildi.";
    }
    if (std::regex_match(message, m, missing)) return Names(m[1]) + ": değeri eksik.";
    return "bir seçeneğin değer sayısı yanlış.";
  }
  if (kind == "RequiresError") {
    static const std::regex requiresRe(R"(^(\S+) requires (\S+)$)");
    if (std::regex_match(message, m, requiresRe)) return Names(m[1]) + " ancak " + Names(m[2]) + " ile verilebilir.";
    return "bir seçenek başka bir seçenek olmadan verilemez.";
  }
  if (kind == "ExcludesError") {
    static const std::regex excludes(R"(^(\S+) excludes (\S+)$)");
    if (std::regex_match(message, m, excludes)) return Names(m[1]) + " ile " + Names(m[2]) + " birlikte verilemez.";
    return "birlikte verilemeyen seçenekler verildi.";
  }
  if (kind == "FileError") return "bir dosya okunamadı.";
  return "komut satırı anlaşılamadı.";
}

// The command the user was typing, for the pointer to its help.
std::string CommandPath(const CLI::App* app) {
  std::string path = app->get_name();
  for (const CLI::App* at = app;;) {
    const std::vector<CLI::App*> chosen = at->get_subcommands();
    if (chosen.empty()) break;
    at = chosen.front();
    path += " " + at->get_name();
  }
  return path;
}

}  // namespace

std::string TurkishArgumentName(const std::string& name) {
  if (SpeaksEnglish()) return name;
  const auto found = ArgumentNames().find(name);
  return found == ArgumentNames().end() ? name : found->second;
}

std::string TurkishParseError(const CLI::Error& error) {
  // By type: a subcommand's errors may carry its name in place of the kind's.
  const char* kind = "";
  if (dynamic_cast<const CLI::RequiredError*>(&error)) kind = "RequiredError";
  else if (dynamic_cast<const CLI::ExtrasError*>(&error)) kind = "ExtrasError";
  else if (dynamic_cast<const CLI::ConversionError*>(&error)) kind = "ConversionError";
  else if (dynamic_cast<const CLI::ValidationError*>(&error)) kind = "ValidationError";
  else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) kind = "ArgumentMismatch";
  else if (dynamic_cast<const CLI::RequiresError*>(&error)) kind = "RequiresError";
  else if (dynamic_cast<const CLI::ExcludesError*>(&error)) kind = "ExcludesError";
  else if (dynamic_cast<const CLI::FileError*>(&error)) kind = "FileError";
  return Translate(kind, error.what());
}

void UseTurkishFrame(CLI::App& app, const std::string& versionLine) {
  app.formatter(std::make_shared<TurkishFormatter>());
  // In Turkish like every description; LocalizeCommandTree says them in English.
  app.set_help_flag("-h,--help", "Bu yardımı gösterir ve çıkar");
  app.set_version_flag("--version", versionLine, "Sürümü gösterir ve çıkar");
  app.failure_message([](const CLI::App* top, const CLI::Error& error) {
    std::string text = TurkishParseError(error);
    // A command was wanted and a word that names none was given in its place.
    const std::vector<std::string> left = top->remaining(true);
    if (dynamic_cast<const CLI::RequiredError*>(&error) && std::string(error.what()) == "A subcommand is required" &&
        !left.empty()) {
      text = "bilinmeyen komut: " + left.front();
    }
    return top->get_name() + ": " + text + "\nAyrıntılar için: " + CommandPath(top) + " --help\n";
  });
}

void LocalizeCommandTree(CLI::App& app) {
  if (!SpeaksEnglish()) return;
  app.description(Localized(app.get_description()));
  for (CLI::Option* option : app.get_options()) option->description(Localized(option->get_description()));
  for (CLI::App* sub : app.get_subcommands({})) LocalizeCommandTree(*sub);
}

int RunCliCommand(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // What the command printed comes before the reason it stopped.
  auto fail = [&](const std::string& message, int status) {
    out.flush();
    err << app.get_name() + ": " + message + "\n";  // in one piece: a message of several lines is read whole
    return status;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every other parser failure is a usage error.
    const int code = app.exit(e, out, err);
    return code == 0 ? 0 : kUsageExitCode;
  } catch (const CliError& e) {
    return fail(e.what(), e.exitCode);
  } catch (const std::exception& e) {
    return fail(std::string("beklenmeyen hata: ") + e.what(), 1);
  } catch (...) {
    return fail("beklenmeyen hata", 1);
  }
  out.flush();
  return 0;
}

}  // namespace tezgah
