#pragma once
// What a direct load onto a server is told, whichever the server.
#include "migrate/script_writer.h"

namespace tezgah::migrate {

struct ServerLoadOptions {
  bool replace = false;        // tables of the same name dropped first
  bool askedInWindow = false;  // a refusal then names the window's box, not --replace
  ScriptOptions statements;
};

}  // namespace tezgah::migrate
