#pragma once
// A list whose highlighted row drives what the window shows beside it (a
// file's tables, a table's fields, a snippet's code): `show` runs whenever
// the highlight moves, by mouse or by keyboard, and again when the user
// clicks the row that is highlighted already, as a click always did.
#include <functional>

class QListWidget;

namespace tezgah {

void FollowHighlight(QListWidget* list, std::function<void()> show);

}  // namespace tezgah

#include <QStringList>

namespace tezgah {

// Fills `list` with `names` anew; the row that was highlighted stays
// highlighted when its name is still there (its `show` runs again), and
// nothing is highlighted when it is gone.
void RefillKeepingHighlight(QListWidget* list, const QStringList& names);

}  // namespace tezgah
