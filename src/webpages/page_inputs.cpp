/*
 * Fills the boxes from settings with defaults to fall back on; the Access branch returns early
 * with a fixed database name, leaving server, user and password empty.
 */
#include "webpages/page_inputs.h"

namespace tezgah::webpages {

PageInputs DefaultPageInputs(Backend backend, const Settings& settings) {
  PageInputs in;
  in.readPassword = settings.get(setting::ReadPassword, DefaultReadPassword);
  if (backend == Backend::Access) {
    in.database = std::string(DefaultAccessDatabase);
    return in;
  }
  in.server = settings.get(setting::Server, DefaultServer);
  in.database = settings.get(setting::Database, DefaultSqlDatabase);
  in.user = settings.get(setting::User, DefaultUser);
  in.password = settings.get(setting::Password, DefaultPassword);
  return in;
}

}  // namespace tezgah::webpages
