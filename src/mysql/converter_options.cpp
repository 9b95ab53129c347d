/*
 * Builds the converter's starting options: three credentials come from the settings, the other
 * members keep their initializers.
 */
#include "mysql/converter_options.h"

namespace tezgah::mysql {

ConverterOptions DefaultConverterOptions(const Settings& settings) {
  ConverterOptions o;
  o.user = settings.get(setting::User, DefaultUser);
  o.password = settings.get(setting::Password, DefaultPassword);
  o.readPassword = settings.get(setting::ReadPassword, DefaultReadPassword);
  return o;
}

}  // namespace tezgah::mysql
