// How a character puts the content of a verbal action into words.
#pragma once

#include <string>

#include "kvn.h"

namespace kvtest {

// What the words are for; each kind reads the action's reported actions its
// own way.
enum PhraseMode : int {
  kStatementPhrase = 1, // the event told about
  kDealPhrase = 2,      // what is wanted, then what is offered
  kRequestPhrase = 3,   // what is asked for
  kTeasePhrase = 4,     // an insult in a greeting
  kThreatPhrase = 5,    // the demand and the punishment
};

// Words the content of the verbal action into `buffer` (emptied first). A deal
// prints what is wanted at once and leaves the offer in the buffer; the
// caller prints the buffer. Modes without words, and content that cannot be
// named, leave it empty.
void Phrase(Action* action, std::string& buffer, int mode);

} // namespace kvtest
