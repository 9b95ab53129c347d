#pragma once
// Steps the window tests take as a user would: acting on a modal widget once
// it shows, reading and clicking list rows, the last message a window showed.
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tezgah::test {

// Runs `step` on the next modal widget of type T once it shows.
template <typename T>
void WhenShown(std::function<void(T&)> step, int tries = 200) {
  QTimer::singleShot(10, qApp, [=] {
    if (auto* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      step(*modal);
    } else if (tries > 0) {
      WhenShown<T>(step, tries - 1);
    }
  });
}

inline QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// A mouse click on the row that reads `text`.
inline void Click(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  list->scrollToItem(found.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

// The windows' own message boxes do not block; the last one shown under
// the object name the window gives them.
inline QString LastMessage(QWidget* window, const char* boxName) {
  const auto boxes = window->findChildren<QMessageBox*>(boxName);
  return boxes.isEmpty() ? QString() : boxes.last()->text();
}

}  // namespace tezgah::test
