// The controls the debugger's forms are made of, named as the tests and the
// handlers know them.
#pragma once

class QComboBox;
class QPushButton;

namespace kvtest::qt {

// A button that Return does not press unless it is the form's default.
QPushButton* NewButton(const char* name, const char* caption);

// A drop-down list wide enough for this many characters.
QComboBox* NewList(const char* name, int widthInCharacters);

} // namespace kvtest::qt
