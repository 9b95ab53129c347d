#include "desktop/workspace_folder.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/settings.h"
#include "base/text_file.h"
#include "base/workspace.h"

namespace tezgah {

std::filesystem::path WorkspaceFolder(const Settings& settings) {
  const std::string stored = settings.get(setting::WorkspaceFolder, "");
  if (!stored.empty()) return PathFromUtf8(stored);
  const QString program = QCoreApplication::applicationDirPath();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return DefaultWorkspaceFolder(PathFromUtf8(program.toStdString()),
                                PathFromUtf8(documents.toStdString()), IsWritableFolder);
}

void SetWorkspaceFolder(Settings& settings, const std::filesystem::path& folder) {
  settings.set(setting::WorkspaceFolder, PathToUtf8(folder));
}

}  // namespace tezgah
