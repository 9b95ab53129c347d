/*
 * Watches a list through a child object that joins two signals with the mouse press before them,
 * so one click runs the callback once. Refilling sets the highlight through the list itself, so
 * the same watcher hears of it.
 */
#include "desktop/list_follower.h"

#include <QEvent>
#include <QListWidget>
#include <QObject>

namespace tezgah {
namespace {

// Tells a click that moved the highlight (already shown when it moved) from
// one on the row highlighted before, which shows it again.
class Follower : public QObject {
 public:
  Follower(QListWidget* list, std::function<void()> show) : QObject(list), show_(std::move(show)) {
    // Mouse events arrive at the viewport, not at the list.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
      movedSincePress_ = true;
      show_();
    });
    connect(list, &QListWidget::itemClicked, this, [this] {
      if (!movedSincePress_) show_();
      // New row: press clears, selection sets, click stays quiet. Same row: the flag is still
      // false, so the click shows.
      movedSincePress_ = false;
    });
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
      movedSincePress_ = false;
    return false;
  }

 private:
  std::function<void()> show_;
  bool movedSincePress_ = false;
};

}  // namespace

void FollowHighlight(QListWidget* list, std::function<void()> show) { new Follower(list, std::move(show)); }

}  // namespace tezgah

namespace tezgah {

void RefillKeepingHighlight(QListWidget* list, const QStringList& names) {
  const QListWidgetItem* current = list->currentItem();
  // Copied now, because clear() deletes the item.
  const QString kept = current && current->isSelected() ? current->text() : QString();
  list->clear();
  list->addItems(names);
  if (kept.isEmpty()) return;
  const auto found = list->findItems(kept, Qt::MatchExactly);
  if (!found.isEmpty()) list->setCurrentItem(found.first());
}

}  // namespace tezgah
