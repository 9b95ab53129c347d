/*
 * Writes a CLI11 command tree out as a roff manual page and as a bash completion script. Both walk
 * the tree through NamedCommands, so a disabled or nameless subcommand appears in neither. The
 * page takes its usage and option wording from each command's own formatter and escapes it with
 * Roff before setting it among roff requests. The script comes from a flat list of command paths,
 * gone through twice. Nothing is kept between calls, so the tree must be complete beforehand.
 */
#include "base/cli_manual.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <memory>
#include <sstream>
#include <vector>

#include "base/english_catalogue.h"

namespace tezgah {
namespace {

using Commands = std::vector<const CLI::App*>;

Commands NamedCommands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App* sub) { return !sub->get_disabled() && !sub->get_name().empty(); });
}

// Every option but help, which the top of the page describes once.
std::vector<const CLI::Option*> OwnOptions(const CLI::App& app, bool positional) {
  // An option with both a positional name and flags counts as positional here, so it is listed
  // once, among the arguments. Help is told apart by its pointer, whatever its flags are called.
  return app.get_options([&app, positional](const CLI::Option* o) {
    return o->get_positional() == positional && o != app.get_help_ptr();
  });
}

// make_usage and the make_option_ methods used below belong to CLI::Formatter, not to its base. An
// app with another kind of formatter gets CLI11's default layout instead of a null pointer.
std::shared_ptr<CLI::Formatter> LayoutOf(const CLI::App& app) {
  auto layout = std::dynamic_pointer_cast<CLI::Formatter>(app.get_formatter());
  return layout ? layout : std::make_shared<CLI::Formatter>();
}

// Text as roff shows it: backslashes and minus signs literal, no line read
// as a request.
std::string Roff(const std::string& text) {
  std::string out;
  // The text itself counts as starting a line. "\&" is a character of no width that hides the dot
  // from roff: ".a-b" becomes "\&.a\-b".
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    lineStart = c == '\n';
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string CommandPath(const CLI::App& app) {
  std::string path = app.get_name();
  for (const CLI::App* at = app.get_parent(); at; at = at->get_parent()) path = at->get_name() + " " + path;
  return path;
}

// "Kullanım: tezgah asp show [SEÇENEKLER] SAYFA\n" -> "tezgah asp show [SEÇENEKLER] SAYFA".
std::string UsageLine(const CLI::App& app) {
  std::string usage = LayoutOf(app)->make_usage(&app, CommandPath(app));
  // The label before the first ": " goes, whichever language it is in; a usage without one is kept
  // whole.
  const std::size_t colon = usage.find(": ");
  if (colon != std::string::npos) usage.erase(0, colon + 2);
  while (!usage.empty() && usage.back() == '\n') usage.pop_back();
  return usage;
}

void WriteOptions(std::ostream& out, const CLI::App& app, const std::vector<const CLI::Option*>& options,
                  bool positional) {
  const auto layout = LayoutOf(app);
  for (const CLI::Option* o : options) {
    // After ".TP" the next line is the tag and what follows is its body, so the name and value
    // kind share one line and the description starts its own.
    out << ".TP\n\\fB" << Roff(layout->make_option_name(o, positional)) << "\\fR"
        << Roff(layout->make_option_opts(o)) << "\n"
        << Roff(layout->make_option_desc(o)) << "\n";
  }
}

void WriteCommand(std::ostream& out, const CLI::App& app) {
  out << ".TP\n.B " << Roff(UsageLine(app)) << "\n" << Roff(app.get_description()) << "\n";
  const auto positionals = OwnOptions(app, true);
  const auto options = OwnOptions(app, false);
  if (!positionals.empty() || !options.empty()) {
    out << ".RS\n";
    WriteOptions(out, app, positionals, true);
    WriteOptions(out, app, options, false);
    out << ".RE\n";
  }
  // Subcommands come after ".RE", at their parent's level rather than indented under it; the full
  // path in each usage line shows where they belong.
  for (const CLI::App* sub : NamedCommands(app)) WriteCommand(out, *sub);
}

void CollectPaths(const CLI::App& app, const std::string& path, std::vector<std::pair<std::string, const CLI::App*>>& all) {
  // The top's path is empty and each name adds a space before it, as in " asp show". The script
  // builds its path in the same form, so the two must agree on that leading space.
  all.emplace_back(path, &app);
  for (const CLI::App* sub : NamedCommands(app)) CollectPaths(*sub, path + " " + sub->get_name(), all);
}

std::string OptionWords(const CLI::App& app) {
  std::string words;
  // Unlike OwnOptions this keeps help, and also the flags of an option that has a positional name.
  // CLI11 stores the names without dashes, so they are put back here.
  for (const CLI::Option* o : app.get_options([](const CLI::Option* o) { return o->nonpositional(); })) {
    for (const std::string& s : o->get_snames()) words += (words.empty() ? "-" : " -") + s;
    for (const std::string& l : o->get_lnames()) words += (words.empty() ? "--" : " --") + l;
  }
  return words;
}

}  // namespace

std::string ManualPage(const CLI::App& top, const std::string& version) {
  std::ostringstream out;
  const std::string description = top.get_description();
  std::string summary = description.substr(0, description.find('\n'));
  const std::string lead = "Tezgah: ";
  if (summary.rfind(lead, 0) == 0) summary.erase(0, lead.size());
  while (!summary.empty() && summary.back() == '.') summary.pop_back();

  std::string title = top.get_name();
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  out << ".TH " << Roff(title) << " 1 \"\" \"" << Roff(top.get_name() + " " + version) << "\" \""
      << Localized("Kullanıcı Komutları") << "\"\n";
  out << ".SH " << Localized("İSİM") << "\n" << Roff(top.get_name()) << " \\- " << Roff(summary) << "\n";
  out << ".SH " << Localized("KULLANIM") << "\n.B " << Roff(top.get_name()) << "\n.br\n.B " << Roff(UsageLine(top)) << "\n";
  out << ".SH " << Localized("AÇIKLAMA") << "\n";
  std::istringstream lines(description);
  for (std::string line; std::getline(lines, line);) out << Roff(line) << "\n.PP\n";
  // This holds roff font changes already, so it must not go through Roff as a whole, which would
  // print "\fB" as text; only the name is escaped.
  const std::string toolHelp = "\\fB" + Roff(top.get_name()) + " \\fI" + Localized("ARAÇ") + "\\fB \\-\\-help\\fR";
  const std::string commandHelp =
      "\\fB" + Roff(top.get_name()) + " \\fI" + Localized("ARAÇ KOMUT") + "\\fB \\-\\-help\\fR";
  // The lookup sees the finished sentence with both commands in it, so a catalogue entry has to
  // match that whole text; without a match the Turkish stays.
  out << Localized("Her aracın komutları aşağıda; aynı bilgiyi " + toolHelp + " ve " + commandHelp + " da yazar.")
      << "\n";
  out << ".SH " << Localized("SEÇENEKLER") << "\n";
  WriteOptions(out, top, top.get_options([](const CLI::Option* o) { return o->nonpositional(); }), false);
  out << ".SH " << Localized("KOMUTLAR") << "\n";
  for (const CLI::App* tool : NamedCommands(top)) {
    out << ".SS \"" << Roff(CommandPath(*tool)) << "\"\n" << Roff(tool->get_description()) << "\n";
    const Commands commands = NamedCommands(*tool);
    if (commands.empty()) WriteCommand(out, *tool);  // a tool that is a command itself
    for (const CLI::App* command : commands) WriteCommand(out, *command);
  }
  out << ".SH \"" << Localized("ÇIKIŞ DURUMU") << "\"\n"
      << ".TP\n0\n" << Localized("Komut tamamlandı.") << "\n"
      << ".TP\n1\n" << Localized("Komut yapılamadı; nedeni standart hatada yazar.") << "\n"
      << ".TP\n2\n" << Localized("Komut satırı ya da bir argümanın değeri yanlış (eksik, bilinmeyen ya da geçersiz).")
      << "\n";
  return out.str();
}

std::string BashCompletion(const CLI::App& top) {
  std::vector<std::pair<std::string, const CLI::App*>> all;
  CollectPaths(top, "", all);
  const std::string name = top.get_name();
  const std::string function = "_" + name;
  std::ostringstream out;
  // The generated loop extends path only by a word that makes a known path. With "asp --x show"
  // before the cursor, path becomes " asp", stays so at "--x", then becomes " asp show".
  out << "# bash completion for " << name << "; written from its command tree at build time.\n"
      << function << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} path= i\n"
      << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      << "    case \"$path ${COMP_WORDS[i]}\" in\n";
  for (const auto& [path, app] : all) {
    if (!path.empty()) out << "      '" << path << "') path=\"$path ${COMP_WORDS[i]}\" ;;\n";
  }
  out << "    esac\n"
      << "  done\n"
      << "  local commands= options=\n"
      << "  case \"$path\" in\n";
  for (const auto& [path, app] : all) {
    std::string commands;
    for (const CLI::App* sub : NamedCommands(*app)) commands += (commands.empty() ? "" : " ") + sub->get_name();
    // The empty path gets an arm here, unlike in the loop above: it offers the tools and the top's
    // own options.
    out << "    '" << path << "') commands='" << commands << "' options='" << OptionWords(*app) << "' ;;\n";
  }
  out << "  esac\n"
      << "  if [[ $cur == -* ]]; then\n"
      << "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      << "  elif [[ -n $commands ]]; then\n"
      << "    COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
      << "  else\n"
      << "    COMPREPLY=()\n"  // file names, through -o default
      << "  fi\n"
      << "}\n"
      << "complete -o default -F " << function << " " << name << "\n";
  return out.str();
}

}  // namespace tezgah
