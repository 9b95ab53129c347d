#include "shell/ui/question.h"

#include <QMessageBox>
#include <QPushButton>

namespace tezgah {

void AskYesNo(QWidget* parent, const QString& title, const QString& text, std::function<void(bool yes)> answered) {
  auto* box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->button(QMessageBox::Yes)->setText(QString::fromUtf8("Evet"));
  box->button(QMessageBox::No)->setText(QString::fromUtf8("Hayır"));
  box->setDefaultButton(QMessageBox::No);
  box->setEscapeButton(QMessageBox::No);
  QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
    answered(box->clickedButton() == box->button(QMessageBox::Yes));
  });
  box->open();
}

}  // namespace tezgah
