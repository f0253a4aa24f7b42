// The verbal interactions: a character words the content of its action, the
// engine's acceptance functions (or the user, for a character the user
// controls) decide how the objective takes it, and what is agreed becomes a
// promise that is kept at once.
#include "core/interactions.h"

#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/phrase.h"
#include "core/promise.h"
#include "core/text_format.h"
#include "core/world.h"

namespace {

using kvtest::AskYesNo;
using kvtest::Format;
using kvtest::PrintLine;

constexpr const char* kLatterUnconscious = "notices that the latter is unconscious";
constexpr const char* kRefuses = "%s refuses...";
constexpr const char* kAgrees = "%s agrees...";
constexpr const char* kObjectiveAdopts = "...%s adopts a new strategy.";
constexpr const char* kRequestCaption = "Request";

constexpr const char* kTellsStory = "%s tells %s a story... and after talking for an hour,";
constexpr const char* kTellsFollowing = "%s tells %s the following:";
constexpr const char* kStrangeLook = "Giving %s a strange look, %s slowly backs off...";
constexpr const char* kBelieves = "%s believes the told story...";
constexpr const char* kDoesNotBelieve = "%s doesn't believe the told story...";

constexpr const char* kAsksForHelp = "%s asks %s for help... and after talking for an hour,";
constexpr const char* kAsksFollowing = "%s asks %s the following:";
constexpr const char* kFulfilQuestion = "\nDo you fulfill the request?";
constexpr const char* kWillinglyAgrees = "%s willingly agrees...";
constexpr const char* kRecallsMoreImportant =
    "...Suddenly, %s recalls something more important must be fulfilled and refuses.";

constexpr const char* kOffersDealUnconscious =
    "%s offers %s a deal... and after talking for an hour,";
constexpr const char* kOffersDeal = "%s offers %s a deal:";
constexpr const char* kAcceptDealQuestion = "\nDo you accept the deal?";
constexpr const char* kVerySatisfied = "%s agrees and seems very satisfied by the deal...";
constexpr const char* kCancelsDeal = "...After thinking it over, %s cancels the deal.";
constexpr const char* kInitiatorAdopts = "%s adopts a new strategy.";
constexpr const char* kThinksOverRefuses = "...After thinking it over, %s refuses.";

constexpr const char* kYells = "%s yells to %s:";

constexpr const char* kThreatens = "%s threatens %s:";
constexpr const char* kAcceptsConditions = "%s accepts the conditions...";
constexpr const char* kHollowThreat = "%s considers the threat hollow and ignores it...";
constexpr const char* kRejectsConditions = "%s does not accept the conditions...";

// The importance of a promise the user made for a character.
constexpr unsigned char kUserPromiseImportance = 11;
// The importance of giving in to a threat.
constexpr unsigned char kThreatPromiseImportance = 6;

// The goal a threatened character may take up against a death threat.
constexpr unsigned short kDeathThreatAnswerGoal = 14;
constexpr unsigned short kNoAnswerGoal = 0;

bool Concerns(Action* told, const Character& listener) {
  if (!told) return false;
  _Core* objective = told->GetObjective();
  return objective && objective->id == listener.GetCore().id;
}

// The initiator's plan counts as abandoned, so that with history use on it
// does not take up the same plan against the same objective again.
void RegisterPlanAsAbandoned(Character& initiator) {
  _Core* objective = initiator.GetObjective();
  ItemScores* item = initiator.Strategy::GetObjItem();
  GetHistoryAddress()->Register(initiator.GetID(), initiator.Strategy::GetID(),
                                objective ? objective->id : 0, item && item->id == 0 ? 1 : 0,
                                KVN_EVENT_FAILED_STRATEGY);
}

// While a deal is negotiated, money the initiator offers is split: the offer
// becomes what the objective asks for the wanted action, and the rest stays
// with the initiator as a new money item.
class MoneyOffer {
public:
  MoneyOffer(Character& initiator, Character& objective, Action* offer, Action* wanted) {
    if (!offer || !wanted || !offer->GetObjItem()) return;
    InventoryItem* item = initiator.GetItem(offer->GetObjItem());
    if (!item || !kvtest::IsMoneyItem(*item)) return;
    const signed char asked = PersonalEvaluate(*wanted, *objective.GetCoreAddress());
    const auto kept = static_cast<signed char>(item->scores.wealth + asked);
    if (kept <= 0) return;
    initiator_ = &initiator;
    offered_ = item;
    offeredWealth_ = item->scores.wealth;
    cash_ = initiator.cash;
    item->scores.wealth = static_cast<signed char>(-asked);
    initiator.cash = kvtest::CashFromWealthPoints(kept);
    change_ = kvtest::SetMoneyItem(&initiator.inventory, initiator.cash, true);
    // Until the next inventory listing, the engine sees whose money this is here.
    change_->scores.ownerId = initiator.GetCoreAddress()->id;
  }

  // The deal is off: the offered money is worth what it was and the change is gone.
  void Undo() {
    if (!initiator_) return;
    offered_->scores.wealth = offeredWealth_;
    initiator_->cash = cash_;
    if (kvtest::UnlinkItem(*initiator_, change_)) kvtest::ReleaseItem(change_);
    initiator_ = nullptr;
  }

private:
  Character* initiator_ = nullptr;
  InventoryItem* offered_ = nullptr;
  signed char offeredWealth_ = 0;
  double cash_ = 0;
  InventoryItem* change_ = nullptr;
};

} // namespace

extern "C" {

int Statement(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1; // a party's fight was all there was to it
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  if (!o->conscious) {
    PrintLine(Format(kTellsStory, a.name, o->name));
    PrintLine(kLatterUnconscious);
    return 0;
  }
  PrintLine(Format(kTellsFollowing, a.name, o->name));
  std::string story;
  kvtest::Phrase(param->action, story, kvtest::kStatementPhrase);
  if (story.empty()) return 1;
  PrintLine(story);
  Action* told = param->action->GetReported1Ptr();
  if (Concerns(told, *o) || Concerns(param->action->GetReported2Ptr(), *o))
    PrintLine(Format(kStrangeLook, a.name, o->name));
  if (AcceptStatement(told, o->GetCoreAddress()) == KVN_BELIEVED)
    PrintLine(Format(kBelieves, o->name));
  else
    PrintLine(Format(kDoesNotBelieve, o->name));
  kvtest::Afterthought(a);
  return 1;
}

int Request(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o || !param->action->GetReported1Ptr()) return 0;
  if (!o->conscious) {
    PrintLine(Format(kAsksForHelp, a.name, o->name));
    PrintLine(kLatterUnconscious);
    return 0;
  }
  // A promise may replace the plan whose step this is; the request is read
  // from a copy that outlives it.
  Action request(*param->action);
  Action* wanted = request.GetReported1Ptr();
  PrintLine(Format(kAsksFollowing, a.name, o->name));
  std::string words;
  kvtest::Phrase(&request, words, kvtest::kRequestPhrase);
  PrintLine(words);

  if (o->userControlled) {
    if (!AskYesNo(words + kFulfilQuestion, kRequestCaption)) {
      PrintLine(Format(kRefuses, o->name));
      return 0;
    }
    if (kvtest::KeepPromise(wanted, o, kUserPromiseImportance))
      PrintLine(Format(kObjectiveAdopts, o->name));
    return 1;
  }

  int result = 0;
  const auto willingness = static_cast<unsigned char>(AcceptRequest(wanted, a.GetCoreAddress()));
  if (willingness == KVN_REFUSED) {
    PrintLine(Format(kRefuses, o->name));
  } else {
    PrintLine(Format(willingness == KVN_AGREES ? kAgrees : kWillinglyAgrees, o->name));
    if (kvtest::KeepPromise(wanted, o, willingness)) {
      PrintLine(Format(kObjectiveAdopts, o->name));
      result = 1;
    } else {
      PrintLine(Format(kRecallsMoreImportant, o->name));
    }
  }
  kvtest::Afterthought(a);
  return result;
}

int Deal(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o || !param->action->GetReported1Ptr()) return 0;
  RegisterPlanAsAbandoned(a);
  if (!o->conscious) {
    PrintLine(Format(kOffersDealUnconscious, a.name, o->name));
    PrintLine(kLatterUnconscious);
    return 0;
  }
  // The initiator's new plan replaces the one whose step this is; the deal is
  // read from a copy that outlives it.
  Action deal(*param->action);
  Action* offer = deal.GetReported1Ptr();
  Action* wanted = deal.GetReported2Ptr();
  PrintLine(Format(kOffersDeal, a.name, o->name));
  std::string words;
  kvtest::Phrase(&deal, words, kvtest::kDealPhrase);
  PrintLine(words);

  bool userAccepted = false;
  if (o->userControlled) {
    if (!AskYesNo(words + kAcceptDealQuestion, kRequestCaption)) {
      PrintLine(Format(kRefuses, o->name));
      return 0;
    }
    userAccepted = true;
  }

  MoneyOffer money(a, *o, offer, wanted);
  auto acceptance = static_cast<unsigned char>(AcceptDealProposal(&deal));
  // A refused deal is a failed deed: the engine counts it like any other failure.
  if (acceptance == KVN_REFUSED && !userAccepted) {
    PrintLine(Format(kRefuses, o->name));
    money.Undo();
    kvtest::Afterthought(a);
    return 0;
  }

  PrintLine(Format(acceptance == KVN_AGREES ? kAgrees : kVerySatisfied, o->name));
  if (userAccepted) acceptance = kUserPromiseImportance;
  bool initiatorGives = offer->GetObjItem() != nullptr;
  if (!initiatorGives) {
    if (!a.AdoptStrategyFromOneAction(offer, acceptance)) {
      PrintLine(Format(kCancelsDeal, a.name));
      kvtest::Afterthought(a);
      return 1;
    }
    PrintLine(Format(kInitiatorAdopts, a.name));
  }
  bool objectiveGives = wanted && wanted->GetObjItem();
  if (!objectiveGives) {
    if (o->AdoptStrategyFromOneAction(wanted, acceptance)) {
      PrintLine(Format(kObjectiveAdopts, o->name));
    } else {
      PrintLine(Format(kThinksOverRefuses, o->name));
      initiatorGives = false;
    }
  }

  if (initiatorGives) {
    InteractionParam handOver{&a, nullptr, offer};
    GiveItem(&handOver);
  }
  if (objectiveGives) {
    InteractionParam handOver{o, nullptr, wanted};
    GiveItem(&handOver);
  }
  kvtest::Afterthought(a);
  return 1;
}

int Tease(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  PrintLine(Format(kYells, a.name, o->name));
  std::string words;
  kvtest::Phrase(param->action, words, kvtest::kTeasePhrase);
  PrintLine(words);
  kvtest::Afterthought(a);
  return 1;
}

int Threat(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  PrintLine(Format(kThreatens, a.name, o->name));
  // Giving in, or a counter-plan, may replace the plan whose step this is
  // (when one threatens oneself); the threat is read from a copy.
  Action threat(*param->action);
  Action* punishment = threat.GetReported1Ptr();
  Action* demand = threat.GetReported2Ptr();
  if (!punishment || !demand) return 0;
  const unsigned short answerGoal =
      punishment->GetID() == kvtest::kKillActionId ? kDeathThreatAnswerGoal : kNoAnswerGoal;
  std::string words;
  kvtest::Phrase(&threat, words, kvtest::kThreatPhrase);
  PrintLine(words);

  int result = 0;
  switch (AcceptThreat(&threat, answerGoal, o)) {
    case KVN_THREAT_ACCEPTED:
      PrintLine(Format(kAcceptsConditions, o->name));
      // The objective now does it for the initiator.
      demand->InitTargets(o->GetCoreAddress(), a.GetCoreAddress(), nullptr);
      result = kvtest::KeepPromise(demand, o, kThreatPromiseImportance);
      break;
    case KVN_THREAT_INVALID: return 0;
    case KVN_THREAT_HOLLOW: PrintLine(Format(kHollowThreat, o->name)); break;
    default: PrintLine(Format(kRejectsConditions, o->name)); break;
  }
  kvtest::Afterthought(a);
  return result;
}

} // extern "C"
