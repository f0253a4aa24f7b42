// Keys that stand for a button: F2 or a right click on a form's field opens
// the list to choose its value from; Enter on a list's rows does what a
// double click does, and Delete what its Delete button does.
#pragma once

#include <functional>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace kvn::kvfm {

// Calls `open` at F2 or a right click on `field` or an entry inside it.
void OnLookupKey(QWidget* field, std::function<void()> open);

// Calls `activate` at Enter or Return on `view`; the view does not see the key.
void OnEnterKey(QWidget* view, std::function<void()> activate);

// Calls `remove` at the Delete key on `view`; the view does not see the key.
void OnDeleteKey(QWidget* view, std::function<void()> remove);

// The keys of a list's filter box: Escape clears it, the arrow and page keys
// go on to the rows of `view`, and Enter calls `activate` on the row under
// the cursor.
void OnFilterKeys(QLineEdit* filter, QAbstractItemView* view, std::function<void()> activate);

} // namespace kvn::kvfm
