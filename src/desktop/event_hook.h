#pragma once
// Runs a handler when a widget receives an event of one type, for the
// control events that Qt has no signal for (key released, clicked, focus).
#include <QEvent>
#include <QObject>
#include <functional>

namespace tezgah {

// The handler runs before the widget's own handling; the event goes on.
void OnEvent(QObject* target, QEvent::Type type, std::function<void()> handler);

}  // namespace tezgah
