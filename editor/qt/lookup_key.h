// How a form's field offers the list to choose its value from: F2, or a
// right click on the field.
#pragma once

#include <functional>

class QWidget;

namespace kvn::kvfm {

// Calls `open` at F2 or a right click on `field` or an entry inside it.
void OnLookupKey(QWidget* field, std::function<void()> open);

} // namespace kvn::kvfm
