// How the message views mark a line by its kind: an icon and a colour for
// scans, steps, questions and results; the tool tip of a question line tells
// what was asked and answered.
#pragma once

#include <QFont>
#include <QVariant>

#include "core/line_marks.h"

namespace kvtest::qt {

// The value of a decoration, foreground or tool-tip role for a line so
// marked; an invalid value for the others.
QVariant LineLook(const LineMark& mark, int role);

// The typeface of the message list; its groups' titles are bold.
QFont MessageFont(bool bold = false);

} // namespace kvtest::qt
