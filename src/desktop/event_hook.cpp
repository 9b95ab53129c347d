/*
 * Turns a Qt event filter into a plain callback for one event type.
 */
#include "desktop/event_hook.h"

namespace tezgah {
namespace {

class EventHook : public QObject {
 public:
  // The target becomes the parent, so Qt deletes the hook with it and the caller of OnEvent has
  // nothing to keep or free.
  EventHook(QObject* target, QEvent::Type type, std::function<void()> handler)
      : QObject(target), type_(type), handler_(std::move(handler)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) handler_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> handler_;
};

}  // namespace

void OnEvent(QObject* target, QEvent::Type type, std::function<void()> handler) {
  new EventHook(target, type, std::move(handler));
}

}  // namespace tezgah
