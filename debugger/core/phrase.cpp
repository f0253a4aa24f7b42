/*
 * Turns a verbal action and its reported actions into quoted lines of speech, with one helper per
 * phrase mode and Phrase choosing among them. Each helper reads the action's two reported actions
 * its own way. It returns an empty string when a needed action, character or item description is
 * missing. Beings are resolved to characters through their core ids, and items by id in the
 * owner's inventory. Deal also prints its wish line itself through PrintLine before it returns the
 * offer.
 */
#include "core/phrase.h"

#include "core/character.h"
#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/text_format.h"
#include "core/world.h"

namespace kvtest {
namespace {

constexpr const char* kOnceUponATime = "\"...Once upon a time %s executed %s on %s...\"";
constexpr const char* kIWantYour = "\"...I want your %s...\"";
constexpr const char* kIWantYouToExecute = "\"...I want you to execute %s on %s...\"";
constexpr const char* kInExchangeMy = "\"...In exchange, you can have my %s...\"";
constexpr const char* kInExchangeIllExecute = "\"...In exchange, I'll execute %s on %s...\"";

constexpr const char* kHeyYou = "\"Hey you, %s!\"";
constexpr const char* kHey = "\"Hey, %s!\"";
constexpr const char* kYo = "\"Yo, %s!\"";
constexpr const char* kHowDareYou = "\"You %s! How dare you to show your face here?!\"";

constexpr const char* kGiveMeOrIllYou = "\"Hey, %s! Give me your %s or I'll %s you!\"";
constexpr const char* kYouMustOrIllYou = "\"Hey, %s! You must %s %s or I'll %s you\"";
constexpr const char* kGiveMeOrIllOther = "\"Hey, %s! Give me your %s or I'll %s %s\"";
constexpr const char* kExecuteOrIllOther = "\"Hey, %s! Execute %s on %s or I'll %s %s\"";

// Mode of the insult: real scores, and the other's looks betray it.
constexpr unsigned char kInsultMode = 2;
constexpr std::size_t kInsultLength = 40;
constexpr int kGreetingHigh = 5;

// A null core gives null without a lookup; the result is also null when no character has that id.
Character* CharacterOf(_Core* core) { return core ? FindCharacter(core->id) : nullptr; }

std::string NameOf(_Core* core) {
  Character* character = CharacterOf(core);
  return character ? character->name : "";
}

// The description of the owner's item with the given item's id, if any.
const char* DescriptionOf(Character* owner, ItemScores* item) {
  // The item is looked up by id in the owner's inventory, so the description is the one that owner
  // holds.
  if (!owner || !item) return nullptr;
  InventoryItem* found = owner->GetItem(item->id);
  return found ? found->description : nullptr;
}

// "I want your ..." or "I want you to execute ... on ...", for what the
// owner of `wanted`'s item or its objective is asked.
std::string Wish(Action& wanted, Character* itemOwner) {
  // An item on the wanted action takes precedence: if its description cannot be found the result
  // is empty, with no fall back to the objective form.
  if (ItemScores* item = wanted.GetObjItem()) {
    const char* description = DescriptionOf(itemOwner, item);
    return description ? Format(kIWantYour, description) : "";
  }
  Character* objective = CharacterOf(wanted.GetObjective());
  if (!objective) return "";
  return Format(kIWantYouToExecute, ActionName(wanted.GetID()).c_str(), objective->name);
}

std::string Insult(Action& action) {
  // Both the initiator and the objective are dereferenced here; Tease and Threat check them before
  // calling. The generated abuse is cut to 40 characters.
  return Cut(AbuseGenerator(*action.GetInitiator(), *action.GetObjective(), kInsultMode),
             kInsultLength);
}

std::string Statement(Action& action) {
  Action* told = action.GetReported1Ptr();
  // Both reported actions must be present, although only the first is put into words.
  if (!told || !action.GetReported2Ptr()) return "";
  return Format(kOnceUponATime, NameOf(told->GetInitiator()).c_str(),
                ActionName(told->GetID()).c_str(), NameOf(told->GetObjective()).c_str());
}

std::string Deal(Action& action) {
  Action* offer = action.GetReported1Ptr();
  Action* wanted = action.GetReported2Ptr();
  if (!wanted) return "";
  // The wanted item belongs to the wanted action's objective, so it is looked up among that
  // character's items.
  const std::string wish = Wish(*wanted, CharacterOf(wanted->GetObjective()));
  // The wish is printed before the offer is built, so a deal with no offer still shows what is
  // wanted.
  if (!wish.empty()) PrintLine(wish);
  if (!offer) return "";
  if (ItemScores* item = offer->GetObjItem()) {
    // The offered item is the speaker's, so its description comes from the initiator's inventory.
    const char* description = DescriptionOf(CharacterOf(action.GetInitiator()), item);
    return description ? Format(kInExchangeMy, description) : "";
  }
  Character* objective = CharacterOf(offer->GetObjective());
  if (!objective) return "";
  return Format(kInExchangeIllExecute, ActionName(offer->GetID()).c_str(), objective->name);
}

std::string Request(Action& action) {
  Action* wanted = action.GetReported1Ptr();
  if (!wanted) return "";
  // Here the owner of the item is the verbal action's own objective, the one being asked.
  return Wish(*wanted, CharacterOf(action.GetObjective()));
}

std::string Tease(Action& action) {
  if (!action.GetInitiator() || !action.GetObjective()) return "";
  const std::string insult = Insult(action);
  const char* greeting = kHeyYou;
  // Values 2, 3 and 4 pick the other greetings; any other value keeps "Hey you".
  switch (Random(1, kGreetingHigh)) {
    case 2: greeting = kHey; break;
    case 3: greeting = kYo; break;
    case 4: greeting = kHowDareYou; break;
    default: break;
  }
  return Format(greeting, insult.c_str());
}

std::string Threat(Action& action) {
  Action* punishment = action.GetReported1Ptr();
  Action* demand = action.GetReported2Ptr();
  if (!punishment || !demand || !action.GetInitiator() || !action.GetObjective()) return "";
  Character* punished = CharacterOf(punishment->GetObjective());
  Character* demandObjective = CharacterOf(demand->GetObjective());
  if (!punished || !demandObjective) return "";
  Character* threatened = CharacterOf(action.GetObjective());

  const std::string insult = Insult(action);
  const std::string punishmentName = ActionName(punishment->GetID());
  InventoryItem* item = nullptr;
  // The demanded item is sought among the threatened character's items. When it is absent, the
  // demand is named by its action instead.
  if (threatened && demand->GetObjItem()) item = threatened->GetItem(demand->GetObjItem());
  const std::string demanded = item ? item->description : ActionName(demand->GetID());

  // There are four forms: whether the punishment falls on the threatened character or on someone
  // else, crossed with whether an item is demanded.
  if (punished == threatened) {
    if (item)
      return Format(kGiveMeOrIllYou, insult.c_str(), demanded.c_str(), punishmentName.c_str());
    return Format(kYouMustOrIllYou, insult.c_str(), demanded.c_str(), demandObjective->name,
                  punishmentName.c_str());
  }
  if (item)
    return Format(kGiveMeOrIllOther, insult.c_str(), demanded.c_str(), punishmentName.c_str(),
                  punished->name);
  return Format(kExecuteOrIllOther, insult.c_str(), demanded.c_str(), demandObjective->name,
                punishmentName.c_str(), punished->name);
}

} // namespace

void Phrase(Action* action, std::string& buffer, int mode) {
  // The buffer is cleared first, so a null action or an unknown mode leaves it empty.
  buffer.clear();
  if (!action) return;
  switch (mode) {
    case kStatementPhrase: buffer = Statement(*action); break;
    case kDealPhrase: buffer = Deal(*action); break;
    case kRequestPhrase: buffer = Request(*action); break;
    case kTeasePhrase: buffer = Tease(*action); break;
    case kThreatPhrase: buffer = Threat(*action); break;
    default: break;
  }
}

} // namespace kvtest
