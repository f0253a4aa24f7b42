// What the editor remembers from one run to the next (QSettings, in
// $XDG_CONFIG_HOME/kvn/kvfm.conf): each list's columns, their widths and its
// sort order. The tables themselves and kvfmp.ini are no settings of this kind.
#pragma once

#include <QSettings>

namespace kvn::kvfm {

inline QSettings Remembered() { return QSettings("kvn", "kvfm"); }

} // namespace kvn::kvfm
