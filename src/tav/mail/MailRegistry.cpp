#include "tav/mail/MailRegistry.h"

namespace tav {

void MailRegistry::registerStates()
{
}

} // namespace tav
