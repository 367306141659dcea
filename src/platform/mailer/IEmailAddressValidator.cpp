#include "platform/mailer/IEmailAddressValidator.h"
