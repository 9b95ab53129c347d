// Every tool window of the program, by the name the main menu opens it with.
// A new window adds one line here.
#include "access/ui/makemdb_window.h"
#include "gen/asp/ui/asp_window.h"
#include "gen/php/ui/php_window.h"
#include "mysql/ui/mdb2sql_window.h"
#include "desktop/tool_window_registry.h"
#include "snippets/ui/html_window.h"
#include "snippets/ui/java_window.h"
#include "snippets/ui/javahesap_window.h"
#include "textcode/ui/dizi_window.h"
#include "textcode/ui/progcopy_window.h"
#include "vblib/ui/vbkod_window.h"
#include "webpages/ui/web_pages_window.h"

namespace tezgah {

template <typename Window>
static ToolWindowFactory Make() {
  return [](Settings& settings, QWidget* parent) { return new Window(settings, parent); };
}

void RegisterToolWindows(ToolWindowRegistry& registry) {
  registry.add("asp", Make<AspWindow>());
  registry.add("php", Make<PhpWindow>());
  registry.add("makemdb", Make<MakeMdbWindow>());
  registry.add("mdb2sql", Make<Mdb2SqlWindow>());
  registry.add("SQLSERVER", Make<SqlServerWindow>());
  registry.add("MDB2WEB", Make<Mdb2WebWindow>());
  registry.add("HTML", Make<HtmlWindow>());
  registry.add("java", Make<JavaWindow>());
  registry.add("javahesap", Make<JavaHesapWindow>());
  registry.add("progcopy", Make<ProgCopyWindow>());
  registry.add("DIZI", Make<DiziWindow>());
  registry.add("VBKOD", Make<VbKodWindow>());
}

}  // namespace tezgah
