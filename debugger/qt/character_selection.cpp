/*
 * Stores the one chosen character and emits Changed only when the id differs.
 */
#include "qt/character_selection.h"

namespace kvtest::qt {

void CharacterSelection::Select(unsigned short id) {
  if (id == selected_) return;
  selected_ = id;
  emit Changed(id);
}

} // namespace kvtest::qt
