/*
 * Keeps the engine's last error code in one process-wide state and maps each code to a fixed
 * message. SetLastKVErrorCode and FitsSavedLength write the code, while LastKVErrorCode and
 * LastKVError read it. LastKVError copies the matching message into a buffer in the state, which
 * each call overwrites. Stop asks the user with an OK/Cancel box and ends the process on Cancel.
 * APIError formats the platform's last system error and passes it to Stop.
 */
#include "foundation/errors.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "kvn.h"
#include "platform/message_box.h"
#include "platform/system_error.h"

namespace kvn {
namespace {

constexpr const char* kMessageSuccess = "KVN: Operation completed successfully";
constexpr const char* kMessageInvalidParameters = "KVN: Invalid parameter(s)";
constexpr const char* kMessageNullPointerProperty = "KVN: NULL pointer property";
constexpr const char* kMessagePersonIsDead = "KVN: The person is dead";
constexpr const char* kMessageOutOfMemory = "KVN: Could not allocate memory";
constexpr const char* kMessageTooLongToSave =
    "KVN: The saved form would be longer than 65535 bytes";
constexpr const char* kMessageInvalidErrorIdentifier = "KVN: Invalid error identifier";

constexpr const char* kStopTitle = "Stop";
constexpr const char* kExitTitle = "Exit";
constexpr const char* kExitText = "Click OK to close this application";
constexpr int kCancelExitCode = 3;
constexpr int kSystemErrorTextLength = 100;

struct ErrorState {
  int lastCode = KVN_OK;
  char errorText[256] = {};
  char systemErrorText[200] = {};
};

ErrorState& Errors() {
  static ErrorState state;
  return state;
}

const char* MessageOf(int code) {
  switch (code) {
    case KVN_OK: return kMessageSuccess;
    case KVN_INVALID_PARAMETERS: return kMessageInvalidParameters;
    case KVN_NULL_POINTER_PROPERTY: return kMessageNullPointerProperty;
    case KVN_PERSON_IS_DEAD: return kMessagePersonIsDead;
    case KVN_OUT_OF_MEMORY: return kMessageOutOfMemory;
    case KVN_TOO_LONG_TO_SAVE: return kMessageTooLongToSave;
    // Any code without its own message, including negative ones, gets this text instead of null.
    default: return kMessageInvalidErrorIdentifier;
  }
}

} // namespace

void SetLastKVErrorCode(int code) { Errors().lastCode = code; }

bool FitsSavedLength(std::size_t length) {
  // 65535 bytes fits; 65536 fails and records the error.
  if (length <= std::numeric_limits<unsigned short>::max()) return true;
  SetLastKVErrorCode(KVN_TOO_LONG_TO_SAVE);
  return false;
}

} // namespace kvn

int LastKVErrorCode() { return kvn::Errors().lastCode; }

char* LastKVError() {
  kvn::ErrorState& errors = kvn::Errors();
  // The message is copied into the state's buffer, so the returned pointer stays the same and its
  // text changes with each call.
  std::snprintf(errors.errorText, sizeof errors.errorText, "%s", kvn::MessageOf(errors.lastCode));
  return errors.errorText;
}

int Stop(char* text) { return Stop(static_cast<const char*>(text)); }

int Stop(const char* text) {
  using namespace kvn;
  // A null text is shown as empty.
  int button = platform::ShowMessageBox(kStopTitle, text ? text : "", KVN_MB_OKCANCEL,
                                        KVN_MB_ICONEXCLAMATION);
  if (button == KVN_IDCANCEL) {
    platform::ShowMessageBox(kExitTitle, kExitText, KVN_MB_OK, KVN_MB_ICONNONE);
    // Cancel never returns: a second box is shown, then the process exits with code 3.
    platform::ExitProcess(kCancelExitCode);
  }
  return button;
}

int APIError() {
  using namespace kvn;
  int code = platform::LastSystemErrorCode();
  char* text = Errors().systemErrorText;
  // Clearing the whole buffer first leaves it terminated even if formatting writes nothing. The
  // limit of 101 is smaller than the 200-byte buffer.
  std::memset(text, 0, sizeof Errors().systemErrorText);
  platform::FormatSystemError(code, text, kSystemErrorTextLength + 1);
  return Stop(text);
}
