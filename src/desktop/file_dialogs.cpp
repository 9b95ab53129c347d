/*
 * Runs a modal Qt file dialog for a folder or a save name and returns the first selected path.
 * Both choosers set their mode, then pass the dialog through MakeTurkish, which lays a proxy over
 * the file model and sets the column widths. The proxy words sizes and dates itself and leaves
 * other cells, a folder's size among them, to the file model.
 */
#include "desktop/file_dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace tezgah {
namespace {

constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The list's sizes and dates in Turkish: Qt writes them in the system's
// locale, which on most machines is not Turkish.
class TurkishSizesAndDates : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // The index belongs to the proxy; the file model's own calls need the one mapped to it.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(source)) return turkish.formattedDataSize(files->size(source));
    if (index.column() == kDateColumn) {
      const QDateTime when = files->lastModified(source);
      return when.isValid() ? turkish.toString(when, QLocale::ShortFormat) : QString();
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void MakeTurkish(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new TurkishSizesAndDates(&dialog));
  dialog.setViewMode(QFileDialog::Detail);
  if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = tree->header();
    // A stretched last section would override its ResizeToContents mode; the name column takes the
    // spare width instead.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& start) {
  QFileDialog dialog(parent, title, start);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  MakeTurkish(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QString ChooseSaveFile(QWidget* parent, const QString& proposed, const QString& filter) {
  // Qt reads the pattern from the brackets and shows the text before them: "*.TXT" becomes "*.TXT
  // (*.TXT)".
  QFileDialog dialog(parent, QString(), proposed, filter + QStringLiteral(" (") + filter + QStringLiteral(")"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  MakeTurkish(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

}  // namespace tezgah
